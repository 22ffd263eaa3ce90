#pragma once

// The browser build's sharing: the Web Share API's share sheet with the picture as a PNG file, where the
// browser offers sharing files (phones and tablets mostly); the "gallery" is the browser's downloads.
// Every network is the one share sheet: the sheet lets the learner pick the network.

#include "engine/platform/Sharing.h"

#if defined(__EMSCRIPTEN__)

namespace engine {

class BrowserSharing : public SharingService {
public:
    bool IsAvailable(ShareNetwork network) const override;
    void Share(ShareNetwork network, const std::vector<uint8_t>& png, const std::string& text,
               std::function<void(bool, const std::string&)> done) override;
    void SaveToGallery(const std::string& name, const std::vector<uint8_t>& png,
                       std::function<void(const GallerySave&)> done) override;
};

}  // namespace engine

#endif
