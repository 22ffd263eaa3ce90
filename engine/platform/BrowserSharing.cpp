/*
 * Hands a PNG to the browser, either through the Web Share API or as a download. Share keeps the
 * caller's callback in a map under a fresh number and passes only that number to the page's
 * script. When the share promise settles, the script calls bowline_share_done, which finds the
 * callback by number and runs it. SaveToGallery makes no such round trip: it starts the download
 * and calls back before it returns.
 */
#include "engine/platform/BrowserSharing.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdint>
#include <map>
#include <utility>

namespace {

// Shares waiting for the browser's answer, by number; the page answers through bowline_share_done.
std::map<int, std::function<void(bool, const std::string&)>>& WaitingShares() {
    static std::map<int, std::function<void(bool, const std::string&)>> waiting;
    return waiting;
}

}  // namespace

EM_JS(int, BowlineCanShareFiles, (), {
    try {
        if (!navigator.share || !navigator.canShare) return 0;
        // canShare judges an actual file, so a one-byte file of PNG type is offered; asking opens
        // no share sheet.
        var file = new File([new Uint8Array(1)], "certificate.png", {type : "image/png"});
        return navigator.canShare({files : [file]}) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, BowlineShareFile, (int id, const uint8_t* bytes, int length, const char* text), {
    var data = HEAPU8.slice(bytes, bytes + length);
    var file = new File([data], "Bowline.png", {type : "image/png"});
    var message = UTF8ToString(text);
    var answer = function(ok, why) {
        // lengthBytesUTF8 leaves out the closing zero: "abc" counts 3 and needs 4 bytes.
        var size = lengthBytesUTF8(why) + 1;
        var where = _malloc(size);
        stringToUTF8(why, where, size);
        _bowline_share_done(id, ok, where);
        // The buffer lives only for the call, which is why bowline_share_done passes the text on
        // as a std::string.
        _free(where);
    };
    navigator.share({files : [file], text : message}).then(function() { answer(1, ""); }).catch(function(e) {
        answer(0, String(e && e.message || e));
    });
});

EM_JS(void, BowlineDownloadFile, (const char* name, const uint8_t* bytes, int length), {
    var data = HEAPU8.slice(bytes, bytes + length);
    var url = URL.createObjectURL(new Blob([data], {
        type:
            "image/png"
    }));
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(url); }, 10000);
});

extern "C" EMSCRIPTEN_KEEPALIVE void bowline_share_done(int id, int ok, const char* error) {
    auto& waiting = WaitingShares();
    auto found = waiting.find(id);
    // A second answer for the same number finds nothing and is ignored, so a callback runs at most
    // once.
    if (found == waiting.end()) return;
    // Taken out of the map before it runs, so the callback can itself start another share without
    // disturbing this entry.
    auto done = std::move(found->second);
    waiting.erase(found);
    if (done) done(ok != 0, error ? error : "");
}

namespace engine {

bool BrowserSharing::IsAvailable(ShareNetwork) const {
    return BowlineCanShareFiles() != 0;
}

void BrowserSharing::Share(ShareNetwork network, const std::vector<uint8_t>& png, const std::string& text,
                           std::function<void(bool, const std::string&)> done) {
    if (!IsAvailable(network)) {
        if (done) done(false, "this browser cannot share pictures");
        return;
    }
    static int lastId = 0;
    const int id = ++lastId;
    // Stored before the page is asked, so the entry is there whenever the answer comes.
    WaitingShares().emplace(id, std::move(done));
    BowlineShareFile(id, png.data(), static_cast<int>(png.size()), text.c_str());
}

void BrowserSharing::SaveToGallery(const std::string& name, const std::vector<uint8_t>& png,
                                   std::function<void(const GallerySave&)> done) {
    const std::string file = name + ".png";
    BowlineDownloadFile(file.c_str(), png.data(), static_cast<int>(png.size()));
    GallerySave result;
    result.saved = true;
    result.path = file;  // the browser's downloads folder, which the page cannot see
    if (done) done(result);
}

}  // namespace engine

#endif
