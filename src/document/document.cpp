/*
 * Copies Boxi's pixels within ImageRect to PikkuBoxi, leaving the rest.
 */
#include "document/document.h"

namespace bitloom {

void RefreshPreview(Document &document) { document.PikkuBoxi.copyRect(document.Boxi, document.ImageRect); }

} // namespace bitloom
