/*
 * Holds one process-wide catalog pointer, null until set, in a function-local static that the two
 * accessors share.
 */
#include "engine/render/MaterialCodec.h"

namespace engine {
namespace {

const MaterialCatalog*& CurrentCatalog() {
    static const MaterialCatalog* catalog = nullptr;
    return catalog;
}

} // namespace

const MaterialCatalog* MaterialCatalog::Current() {
    return CurrentCatalog();
}

void MaterialCatalog::Use(const MaterialCatalog* catalog) {
    CurrentCatalog() = catalog;
}

} // namespace engine
