/* HMAC with OpenSSL's one-shot signature (HMAC(3)); only SHA-256 is offered. */
#ifndef BT_WEB_OPENSSL_HMAC_H
#define BT_WEB_OPENSSL_HMAC_H
#include <openssl/evp.h>

#ifdef __cplusplus
extern "C" {
#endif

unsigned char* HMAC(const EVP_MD* md, const void* key, int keyLength, const unsigned char* data,
                    size_t dataLength, unsigned char* md_out, unsigned int* md_len);

#ifdef __cplusplus
}
#endif
#endif
