/*
 * Signs bytes with OpenSSL's one-shot HMAC and turns the raw digest into base64 text; a failed
 * HMAC gives an empty string.
 */
#include "engine/net/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {

std::string Base64Encode(std::string_view bytes) {
    // Each started group of 3 bytes becomes 4 characters, plus one for the NUL that
    // EVP_EncodeBlock writes: a 32-byte digest needs 45, and the resize leaves 44.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string HmacSha256Base64(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length))
        return {};
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

} // namespace engine
