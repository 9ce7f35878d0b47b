/*
 * Keeps the one libcurl loader that the wrapped curl names share.
 */
#include "engine/net/CurlApi.h"

namespace engine::curl_api {

LazyLibrary& Library() {
    static LazyLibrary library("curl", {"libcurl.so.4"}, {BT_CURL_FUNCTIONS(BT_LAZY_NAME)});
    return library;
}

} // namespace engine::curl_api
