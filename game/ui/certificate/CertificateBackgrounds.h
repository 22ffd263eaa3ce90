#pragma once

// The background pictures of the certificates, painted once in code: the harbour by day and by night, the
// island, the islands of the long tour and the open water of the tack master course. Square pictures; the
// lower half is kept quiet for the certificate's texts.

#include "engine/render/Texture2D.h"

namespace certificate {

enum class Background { MarinaDay, MarinaNight, Island, BVI, TackMaster };

engine::Texture2D PaintBackground(Background background, int size = 512);

}  // namespace certificate
