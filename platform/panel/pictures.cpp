// Pictures: the program's artwork by bitmap id, .bmp files and pictures drawn in code.

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

// Picture handles point to this. Artwork pictures carry their bitmap id and, until they are drawn,
// only their size.
struct PictureData {
    QImage image;
    std::string name;
    // Artwork is drawn when it is first shown, not when it is loaded: a screen loads the
    // faces of all its buttons at start-up, most of them on screens not shown yet.
    int artworkId = 0;
    bool drawnOnUse = false;
    QSize size{};  // while not drawn yet
};

namespace panel {
namespace {

// This is the caller's table, which is not copied. setArtworkTable only stores the pointer and
// count.
const Artwork* artwork = nullptr;
int artworkCount = 0;
std::unordered_map<int, QImage> rendered;                    // artwork drawn once per bitmap id
// These pictures are owned here, one per bitmap id. setArtworkTable frees them all.
std::unordered_map<int, std::unique_ptr<PictureData>> kept;  // artworkPicture's handles
// These are all artwork pictures from loadPicture, so redrawArtwork can reset them. releasePicture
// removes each one before freeing it.
std::unordered_set<PictureData*> artworkHandles;             // every live artwork picture

struct DrawCall {
    void (*draw)(Painter&, void*);
    void* context;
};

// Draws on a transparent image; a picture that covers every pixel is kept without alpha
// so that copying it is a plain copy.
QImage drawPicture(int width, int height, void (*draw)(Painter&, void*), void* context) {
    // A non-positive size is raised to 1×1, so the image is never null.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (draw) paintWith(image, image.rect(), nullptr, draw, context, std::nullopt);
    // Any pixel that is not fully opaque keeps the alpha format. Only a fully covered picture is
    // converted.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

void drawArtworkEntry(Painter& p, void* entry) {
    static_cast<const Artwork*>(entry)->draw(p);
}

}  // namespace

const QImage* pictureImage(Picture picture) {
    if (!picture) return nullptr;
    // The first use draws the picture through the shared cache and then keeps its own copy.
    if (picture->drawnOnUse) {
        picture->image = artworkImage(picture->artworkId);
        picture->drawnOnUse = false;
    }
    return !picture->image.isNull() ? &picture->image : nullptr;
}

// The cache is keyed by bitmap id. An id not in the table yields a null image and is not cached,
// so later calls search the table again.
QImage artworkImage(int bitmapId) {
    auto it = rendered.find(bitmapId);
    if (it != rendered.end()) return it->second;
    for (int i = 0; i < artworkCount; ++i) {
        const Artwork& a = artwork[i];
        if (a.id != bitmapId) continue;
        QImage image = drawPicture(a.width, a.height, a.draw ? drawArtworkEntry : nullptr,
                                   const_cast<Artwork*>(&a));
        rendered.emplace(bitmapId, image);
        return image;
    }
    return QImage();
}

// Each drawn artwork picture is turned back into a deferred one with its current size, so its next
// use draws it again from the new artwork.
void redrawArtwork() {
    rendered.clear();
    for (PictureData* picture : artworkHandles) {
        if (picture->drawnOnUse) continue;
        picture->size = picture->image.size();
        picture->image = QImage();
        picture->drawnOnUse = true;
    }
    // Picture controls use their control id as the bitmap id and are redrawn at once, not on use.
    for (PanelWindow* w : everyWindow())
        if (w->role == Role::control && w->control.kind == ControlKind::picture)
            w->control.picture = artworkImage(w->id);
}

}  // namespace panel

using namespace panel;

void setArtworkTable(const Artwork* table, int count) {
    // Setting the same table again keeps everything. Otherwise the cache and every kept picture
    // are dropped, so handles from artworkPicture stop being valid.
    if (table == artwork && count == artworkCount) return;
    artwork = table;
    artworkCount = table ? count : 0;
    rendered.clear();
    for (auto& [id, picture] : kept)
        artworkHandles.erase(picture.get());
    kept.clear();
}

Picture loadPicture(int bitmapId) {
    const std::string name = "bitmap " + std::to_string(bitmapId);
    PictureData* picture = nullptr;
    // An id that is already drawn shares the cached image. Otherwise the picture is deferred, with
    // its size clamped to at least 1×1. An unknown id yields null.
    if (const auto it = rendered.find(bitmapId); it != rendered.end()) {
        picture = new PictureData{it->second, name, bitmapId};
    } else {
        for (int i = 0; i < artworkCount && !picture; ++i) {
            const Artwork& a = artwork[i];
            if (a.id == bitmapId)
                picture = new PictureData{QImage(), name, bitmapId, true,
                                          QSize(std::max(1, a.width), std::max(1, a.height))};
        }
    }
    if (picture) artworkHandles.insert(picture);
    return picture;
}

Picture artworkPicture(int bitmapId) {
    // The same handle is returned for each id, and it is owned by kept.
    if (const auto it = kept.find(bitmapId); it != kept.end()) return it->second.get();
    Picture picture = loadPicture(bitmapId);
    if (picture) kept.emplace(bitmapId, std::unique_ptr<PictureData>(picture));
    return picture;
}

Picture decodeBmp(std::span<const uint8_t> bytes, const std::string& name) {
    // Empty input and oversized files are rejected before any decoding.
    if (bytes.empty() || bytes.size() > kBmpMaxFileBytes) return nullptr;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Only the BMP decoder, whatever the bytes look like.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The size comes from the header, so an oversized image is refused before its pixels are
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kBmpMaxSize.x || size.height() > kBmpMaxSize.y)
        return nullptr;
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    // The result has the same two formats as drawn pictures: premultiplied if it has alpha, and
    // plain RGB otherwise.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    return new PictureData{image, name};
}

Picture createPicture(int width, int height, void (*draw)(Painter&, void*), void* context) {
    // A non-positive size is refused here rather than raised to 1×1 as drawPicture would.
    if (width <= 0 || height <= 0) return nullptr;
    return new PictureData{drawPicture(width, height, draw, context), "drawn picture"};
}

void releasePicture(Picture picture) {
    // The picture is removed from artworkHandles first, so redrawArtwork never touches a freed
    // picture.
    artworkHandles.erase(picture);
    delete picture;
}

Point pictureSize(Picture picture) {
    if (!picture) return Point{};
    // A deferred picture reports its stored size without being drawn.
    if (picture->drawnOnUse) return {picture->size.width(), picture->size.height()};
    return {picture->image.width(), picture->image.height()};
}

ArtworkPaint paintArtwork(int bitmapId) {
    ArtworkPaint paint;
    for (int i = 0; i < artworkCount; ++i) {
        const Artwork& a = artwork[i];
        if (a.id != bitmapId || !a.draw) continue;
        // The image is drawn on opaque black with recording turned on, so the drawing operations
        // land in paint.ops. The earlier recording state is restored afterwards.
        QImage image(std::max(1, a.width), std::max(1, a.height), QImage::Format_RGB32);
        image.fill(Qt::black);
        const bool wasRecording = recordingOn();
        setPaintRecording(true);
        paintWith(image, image.rect(), &paint.ops, drawArtworkEntry, const_cast<Artwork*>(&a),
                  std::nullopt);
        setPaintRecording(wasRecording);
        paint.width = image.width();
        paint.height = image.height();
        // Pixels are stored row by row as RGB triples, width × height of them. An id without a
        // drawing gives an empty paint.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                paint.pixels.push_back({static_cast<uint8_t>(qRed(c)),
                                        static_cast<uint8_t>(qGreen(c)),
                                        static_cast<uint8_t>(qBlue(c))});
            }
        break;
    }
    return paint;
}

std::string pictureName(Picture picture) {
    return picture ? picture->name : std::string();
}
