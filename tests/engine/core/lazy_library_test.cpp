/*
 * Loads zlib by file name at run time and compares its functions with the same ones called
 * directly, then checks that a failed load says which file or function was missing.
 */
#include "engine/core/LazyLibrary.h"

#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Built on first use and shared by both symbols below, which take this function rather than a
// library object.
engine::LazyLibrary& Zlib() {
    static engine::LazyLibrary library("zlib", {"libz.so.1"}, {"zlibVersion", "crc32"});
    return library;
}

// Called by the name of the C function, as the engine's users do.
namespace zlib_api {
// The namespace keeps these names apart from zlib's global ones, which the test reaches with a
// leading `::`.
BT_LAZY_SYMBOL(Zlib, zlibVersion)
BT_LAZY_SYMBOL(Zlib, crc32)
} // namespace zlib_api

TEST(LazyLibraryTest, ASymbolCallsTheLibrarysOwnFunction) {
    std::string error;
    ASSERT_TRUE(Zlib().Load(error)) << error;
    EXPECT_STREQ(zlib_api::zlibVersion(), ::zlibVersion());
    const auto* bytes = reinterpret_cast<const Bytef*>("bouncetrack");
    // 11 is the length of the text without its closing zero.
    EXPECT_EQ(zlib_api::crc32(0, bytes, 11), ::crc32(0, bytes, 11));
}

TEST(LazyLibraryTest, WhatIsMissingIsNamedAndLoadStaysRefused) {
    struct Case {
        const char* file;
        const char* symbol;
        const char* named;
    };
    const Case cases[] = {
        {"libbt-no-such-library.so.9", "zlibVersion", "libbt-no-such-library.so.9"},
        {"libz.so.1", "bt_no_such_function", "bt_no_such_function"},
    };
    for (const Case& c : cases) {
        engine::LazyLibrary library("the test's library", {c.file}, {c.symbol});
        // The second attempt must fail with the same full message as the first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            EXPECT_FALSE(library.Load(error)) << c.file;
            EXPECT_NE(error.find("the test's library is not available"), std::string::npos) << error;
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
    }
}

} // namespace
