/*
 * Gives the engine its own set of curl function names, reached through a LazyLibrary. A single
 * list macro names the functions; it is expanded here to declare a symbol for each and again in
 * Library() to give the loader the same names, so the two cannot drift apart. Curl's own header
 * still supplies the types and option codes. Load the library through Library() before the first
 * call, as HttpClient.cpp does.
 */
#pragma once
// libcurl, opened on first use (engine/core/LazyLibrary.h): the game's code calls these names as
// it would call curl's own functions, from inside namespace engine.
#include <curl/curl.h>

#include "engine/core/LazyLibrary.h"

// A curl function has to be listed here before engine code uses it. The names declared in curl_api
// hide curl's global ones for code in engine with a using directive; an unlisted name would
// resolve to curl's own declaration instead.
#define BT_CURL_FUNCTIONS(X)                                                                                 \
    X(curl_global_init)                                                                                      \
    X(curl_easy_cleanup)                                                                                     \
    X(curl_easy_getinfo)                                                                                     \
    X(curl_easy_init)                                                                                        \
    X(curl_easy_perform)                                                                                     \
    X(curl_easy_setopt)                                                                                      \
    X(curl_easy_strerror)                                                                                    \
    X(curl_free)                                                                                             \
    X(curl_multi_add_handle)                                                                                 \
    X(curl_multi_cleanup)                                                                                    \
    X(curl_multi_info_read)                                                                                  \
    X(curl_multi_init)                                                                                       \
    X(curl_multi_perform)                                                                                    \
    X(curl_multi_poll)                                                                                       \
    X(curl_multi_remove_handle)                                                                              \
    X(curl_multi_wakeup)                                                                                     \
    X(curl_slist_append)                                                                                     \
    X(curl_slist_free_all)                                                                                   \
    X(curl_url)                                                                                              \
    X(curl_url_cleanup)                                                                                      \
    X(curl_url_get)                                                                                          \
    X(curl_url_set)                                                                                          \
    X(curl_url_strerror)

namespace engine::curl_api {

LazyLibrary& Library();

// Ties each name to the Library accessor. The helper is undefined again after use, while the list
// stays defined because CurlApi.cpp expands it too.
#define BT_CURL_SYMBOL(name) BT_LAZY_SYMBOL(Library, name)
BT_CURL_FUNCTIONS(BT_CURL_SYMBOL)
#undef BT_CURL_SYMBOL

} // namespace engine::curl_api
