// Pictures: the program's artwork by bitmap id, .bmp files and pictures drawn in code.

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <memory>
#include <unordered_map>

#include "platform/panel/panel_internal.h"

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

const Artwork* artwork = nullptr;
int artworkCount = 0;
std::unordered_map<int, QImage> rendered;                    // artwork drawn once per bitmap id
std::unordered_map<int, std::unique_ptr<PictureData>> kept;  // artworkPicture's handles

struct DrawCall {
    void (*draw)(Painter&, void*);
    void* context;
};

// Draws on a transparent image; a picture that covers every pixel is kept without alpha
// so that copying it is a plain copy.
QImage drawPicture(int width, int height, void (*draw)(Painter&, void*), void* context) {
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (draw) paintWith(image, image.rect(), nullptr, draw, context);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

const QImage* pictureImage(Picture picture) {
    if (!picture) return nullptr;
    if (picture->drawnOnUse) {
        picture->image = artworkImage(picture->artworkId);
        picture->drawnOnUse = false;
    }
    return !picture->image.isNull() ? &picture->image : nullptr;
}

QImage artworkImage(int bitmapId) {
    auto it = rendered.find(bitmapId);
    if (it != rendered.end()) return it->second;
    for (int i = 0; i < artworkCount; ++i) {
        const Artwork& a = artwork[i];
        if (a.id != bitmapId) continue;
        auto call = [](Painter& p, void* entry) { static_cast<const Artwork*>(entry)->draw(p); };
        QImage image =
            drawPicture(a.width, a.height, a.draw ? +call : nullptr, const_cast<Artwork*>(&a));
        rendered.emplace(bitmapId, image);
        return image;
    }
    return QImage();
}

}  // namespace panel

using namespace panel;

void setArtworkTable(const Artwork* table, int count) {
    if (table == artwork && count == artworkCount) return;
    artwork = table;
    artworkCount = table ? count : 0;
    rendered.clear();
    kept.clear();
}

Picture loadPicture(int bitmapId) {
    const std::string name = "bitmap " + std::to_string(bitmapId);
    if (const auto it = rendered.find(bitmapId); it != rendered.end())
        return new PictureData{it->second, name};
    for (int i = 0; i < artworkCount; ++i) {
        const Artwork& a = artwork[i];
        if (a.id == bitmapId)
            return new PictureData{QImage(), name, bitmapId, true,
                                   QSize(std::max(1, a.width), std::max(1, a.height))};
    }
    return nullptr;
}

Picture artworkPicture(int bitmapId) {
    if (const auto it = kept.find(bitmapId); it != kept.end()) return it->second.get();
    Picture picture = loadPicture(bitmapId);
    if (picture) kept.emplace(bitmapId, std::unique_ptr<PictureData>(picture));
    return picture;
}

Picture decodeBmp(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > kBmpMaxFileBytes) return nullptr;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Only the BMP decoder, whatever the bytes look like.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kBmpMaxSize.x || size.height() > kBmpMaxSize.y)
        return nullptr;
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    return new PictureData{image, name};
}

Picture createPicture(int width, int height, void (*draw)(Painter&, void*), void* context) {
    if (width <= 0 || height <= 0) return nullptr;
    return new PictureData{drawPicture(width, height, draw, context), "drawn picture"};
}

void releasePicture(Picture picture) {
    delete picture;
}

Point pictureSize(Picture picture) {
    if (!picture) return Point{};
    if (picture->drawnOnUse) return {picture->size.width(), picture->size.height()};
    return {picture->image.width(), picture->image.height()};
}

std::string pictureName(Picture picture) {
    return picture ? picture->name : std::string();
}
