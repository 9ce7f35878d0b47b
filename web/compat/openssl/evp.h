/* The browser build's stand-in for the parts of OpenSSL's libcrypto the engine uses: SHA-256 for
 * HMAC, and base64. Same names and meanings as OpenSSL's (see EVP_EncodeBlock(3), HMAC(3)). */
#ifndef BT_WEB_OPENSSL_EVP_H
#define BT_WEB_OPENSSL_EVP_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EVP_MAX_MD_SIZE 64
typedef struct evp_md_st EVP_MD;
const EVP_MD* EVP_sha256(void);
/* Writes the base64 of n bytes and a terminating zero to t; returns the length without the zero. */
int EVP_EncodeBlock(unsigned char* t, const unsigned char* f, int n);

#ifdef __cplusplus
}
#endif
#endif
