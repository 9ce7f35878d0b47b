#pragma once
// The device's unique identifier as the platform gives it: on Linux derived from the machine id
// (/etc/machine-id, else /var/lib/dbus/machine-id). The raw machine id is never handed out; as
// machine-id(5) asks, it is keyed into an app-specific HMAC-SHA256 (libcrypto's), so the value is
// stable for this machine and this game and tells nothing about the machine to anyone else. 32
// lower-case hex digits; empty when the machine has no id.
#include <string>
#include <string_view>

namespace engine {

std::string DeviceUniqueIdentifier();

// The app-specific id for a given machine id (the text of the machine-id file); what
// DeviceUniqueIdentifier returns for this machine. Empty for an empty id.
std::string AppSpecificDeviceId(std::string_view machineId);

// HMAC-SHA256 of `message` under `key`, as 64 lower-case hex digits.
std::string HmacSha256Hex(std::string_view key, std::string_view message);

} // namespace engine
