/*
 * Turns the machine id into an app-specific identifier. The id comes from the first file whose
 * first line is not empty, loses its trailing blanks and becomes the HMAC key over the fixed app
 * name; the front half of the hex digest is the result. An empty string stands for failure at each
 * step and passes through to the caller.
 */
#include "engine/device/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// This is the HMAC message, so changing it gives each machine a different identifier.
constexpr std::string_view kAppId = "bouncetrack";

std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty())
            return id;
    }
    return {};
}

} // namespace

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    // libcrypto takes a null key as "no key given"; an empty one must still be a real pointer.
    static constexpr unsigned char kNoBytes = 0;
    const auto* keyBytes = key.empty() ? &kNoBytes : reinterpret_cast<const unsigned char*>(key.data());
    const auto* messageBytes =
        message.empty() ? &kNoBytes : reinterpret_cast<const unsigned char*>(message.data());
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), messageBytes, message.size(), mac,
              &macLength)) {
        log::Error("DeviceId: libcrypto could not compute an HMAC-SHA256");
        return {};
    }

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * macLength);
    for (unsigned int i = 0; i < macLength; ++i) {
        // The high half of the byte goes first, so 0xA7 becomes "a7".
        hex.push_back(kHex[mac[i] >> 4]);
        hex.push_back(kHex[mac[i] & 15]);
    }
    return hex;
}

std::string AppSpecificDeviceId(std::string_view machineId) {
    while (!machineId.empty() && (machineId.back() == '\n' || machineId.back() == ' '))
        machineId.remove_suffix(1);
    // Without this test, all machines lacking an id would share one identifier, the digest under
    // an empty key.
    if (machineId.empty())
        return {};
    // Keeps 32 of the 64 digits, the first 16 bytes of the digest; an empty digest stays empty.
    return HmacSha256Hex(machineId, kAppId).substr(0, 32);
}

std::string DeviceUniqueIdentifier() {
    return AppSpecificDeviceId(ReadMachineId());
}

} // namespace engine
