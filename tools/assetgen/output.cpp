/*
 * Collects what the drawing jobs make and writes it under the root folder. Loose files go to disk
 * at once, while frames, animations and thumbnails are kept in memory until finish writes the
 * sheets, the animation list and the contact sheet. Each job can draw into its own part, and the
 * parts are merged before finish. Parts share one locked set of written file names, but their
 * other collections have no lock, so two threads must not add to the same part.
 */
#include "tools/assetgen/output.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <future>
#include <stdexcept>

#include "tools/assetgen/image_files.h"
#include "tools/assetgen/plist_writer.h"

namespace ag {
namespace {

constexpr int kThumb = 150;

Image thumbnailOf(const Image& img) {
    // Fits the picture in 150 x 150 but enlarges it at most twice: 600 x 300 becomes 150 x 75, and
    // 40 x 40 becomes 80 x 80. The floor of 1 below keeps very thin pictures visible: 3000 x 10
    // scales to half a pixel of height.
    const float scale = std::min({float(kThumb) / float(img.width()), float(kThumb) / float(img.height()), 2.0f});
    const int w = std::max(1, int(float(img.width()) * scale)), h = std::max(1, int(float(img.height()) * scale));
    Image t(w, h);
    compositeScaled(t, img, 0, 0, float(w), float(h));
    return t;
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

}  // namespace

Output::Output(std::filesystem::path root) : Output(std::move(root), std::make_shared<Written>()) {}

Output::Output(std::filesystem::path root, std::shared_ptr<Written> written)
    : root_(std::move(root)), written_(std::move(written)) {}

// Starts with empty collections but shares the set of written names, so a clash between files is
// caught across parts.
Output Output::part() const { return Output(root_, written_); }

void Output::merge(Output&& part) {
    // Parts can't see each other's frames while drawing, so a name drawn in two of them comes to
    // light here. Merging in a fixed order also fixes the order of the items, animations and
    // contact sheet, whichever job ended first.
    for (auto& [frameName, sheet] : part.frameSheet_) claimFrame(frameName, sheet);
    for (auto& [sheet, items] : part.sheets_) {
        std::vector<PackedItem>& mine = sheets_[sheet];
        for (PackedItem& item : items) mine.push_back(std::move(item));
    }
    for (AnimationDef& a : part.animations_) animations_.push_back(std::move(a));
    for (ReviewEntry& e : part.review_) review_.push_back(std::move(e));
    // Leaves the part empty and usable, in place of half-moved contents.
    part = Output(root_, written_);
}

void Output::writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = root_ / name;
    {
        // Two jobs writing one file would leave whichever came last.
        std::lock_guard lock(written_->mutex);
        if (!written_->names.insert(name).second) throw std::runtime_error("file written twice: " + name);
        std::filesystem::create_directories(path.parent_path());
    }
    // Written outside the lock, so that jobs don't wait for each other's disk work. The name
    // claimed above keeps other jobs off this file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Output::writePng(const std::string& name, const Image& img, bool review) {
    writeFile(name, encodePng(img));
    if (review) record(name, "file", img);
}

void Output::writeJpeg(const std::string& name, const Image& img, int quality) {
    writeFile(name, encodeJpeg(img, quality));
    record(name, "file", img);
}

void Output::claimFrame(const std::string& frameName, const std::string& sheet) {
    // emplace leaves an existing entry alone and reports false. Names are unique across all
    // sheets, not just within one, since animations refer to frames by name alone.
    if (!frameSheet_.emplace(frameName, sheet).second) throw std::runtime_error("frame drawn twice: " + frameName);
}

void Output::addFrame(const std::string& sheet, const std::string& frameName, const Image& img) {
    claimFrame(frameName, sheet);
    // The zeros are a starting position; the plist takes its positions from the page that pack
    // returns.
    sheets_[sheet].push_back({frameName, img, 0, 0});
    record(frameName, sheet, img);
}

void Output::addFileAndFrame(const std::string& sheet, const std::string& name, const Image& img) {
    writeFile(name, encodePng(img));
    claimFrame(name, sheet);
    sheets_[sheet].push_back({name, img, 0, 0});
    record(name, "file + " + sheet, img);
}

void Output::addAnimation(const std::string& name, const std::vector<std::string>& frames, float delay, int loops) {
    animations_.push_back({name, frames, delay, loops});
}

void Output::record(const std::string& name, const std::string& where, const Image& img) {
    review_.push_back({name, where, img.width(), img.height(), thumbnailOf(img)});
}

void Output::writeSheet(const std::string& sheet, const std::vector<PackedItem>& items) {
    const PackedPage page = pack(items, 2);
    // Drops the folder, as the texture lies beside the plist: a sheet "a/b" names "b.png".
    const std::string textureFile = std::filesystem::path(sheet).filename().string() + ".png";
    PlistWriter w;
    w.beginDict();
    w.key("frames");
    w.beginDict();
    std::vector<const PackedItem*> byName;
    for (const PackedItem& it : page.items) byName.push_back(&it);
    // Sorts pointers, so the plist lists frames by name while the page keeps its packed order.
    std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const PackedItem* it : byName) {
        const int fw = it->image.width(), fh = it->image.height();
        w.key(it->name);
        w.beginDict();
        w.entry("frame", rectText(it->x, it->y, fw, fh));
        // Frames are stored whole and upright, so the offset is zero and the source rectangle
        // covers the full picture.
        w.entry("offset", "{0,0}");
        w.entryBool("rotated", false);
        w.entry("sourceColorRect", rectText(0, 0, fw, fh));
        w.entry("sourceSize", "{" + std::to_string(fw) + "," + std::to_string(fh) + "}");
        w.endDict();
    }
    w.endDict();
    w.key("metadata");
    w.beginDict();
    w.entryInteger("format", 2);
    w.entry("size", "{" + std::to_string(page.width) + "," + std::to_string(page.height) + "}");
    w.entry("textureFileName", textureFile);
    w.endDict();
    w.endDict();
    writeFile(sheet + ".plist", w.finish());
    writeFile(sheet + ".png", encodePng(renderPage(page)));
}

void Output::writeAnimations() {
    PlistWriter w;
    w.beginDict();
    w.key("animations");
    w.beginDict();
    for (const AnimationDef& a : animations_) {
        // Checked here and not in addAnimation, because a frame may come from another part and is
        // known only after the merge.
        for (const std::string& f : a.frames)
            if (!hasFrame(f)) throw std::runtime_error("animation " + a.name + " uses undrawn frame " + f);
        w.key(a.name);
        w.beginDict();
        w.key("frames");
        w.beginArray();
        for (const std::string& f : a.frames) w.string(f);
        w.endArray();
        w.entryReal("delay", a.delay);
        w.entryInteger("loops", a.loops);
        w.endDict();
    }
    w.endDict();
    w.endDict();
    writeFile(kAnimationFile, w.finish());
}

void Output::writeContactSheet(const FontFace& labelFace, WorkQueue& queue) {
    const ContactSheet sheet(review_, labelFace);
    PngWriter png(sheet.width(), sheet.height());
    // The band jobs hold the sheet: from here on, wait for every one of them.
    std::vector<std::future<std::vector<uint8_t>>> bands;
    for (size_t i = 0; i < sheet.bands(); ++i) {
        // The shared pointer keeps the task alive until the queue has run it. Its future brings
        // back the band's rows or the exception thrown while drawing them.
        auto task = std::make_shared<std::packaged_task<std::vector<uint8_t>()>>(
            [&sheet, i] { return sheet.band(i).toRgba8(); });
        bands.push_back(task->get_future());
        queue.submit([task] { (*task)(); });
    }
    // Deflate is serial: encode each band here as soon as it is drawn.
    std::exception_ptr failed;
    // Bands may finish in any order but are taken in theirs, since PNG rows must go in from the
    // top.
    for (auto& band : bands) {
        try {
            std::vector<uint8_t> rows = band.get();
            // After a failure the loop goes on without encoding: get still has to wait for each
            // remaining band, because those jobs refer to the local sheet. The first error is kept
            // and thrown once they have ended.
            if (!failed) png.addRows(rows);
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
    writeFile("contact_sheet.png", png.finish());
}

// Call after the last merge. The queued jobs hold references into sheets_ and read the frames and
// animations, so nothing may be added until they end.
void Output::finish(const FontFace& labelFace, WorkQueue& queue) {
    std::vector<std::future<void>> jobs;
    for (const auto& entry : sheets_)
        jobs.push_back(queue.submit([this, &entry] { writeSheet(entry.first, entry.second); }));
    jobs.push_back(queue.submit([this] { writeAnimations(); }));
    try {
        // Runs on the calling thread, which encodes bands while the queue draws them and writes
        // the sheets.
        writeContactSheet(labelFace, queue);
    } catch (...) {
        // The sheet jobs still hold this output: let them end first.
        for (auto& j : jobs) j.wait();
        throw;
    }
    // The jobs refer to this output, so it has to outlive them.
    waitAll(jobs);
}

}  // namespace ag
