// The yardstick of the display's own cost: a plain Qt widget of the panel's size that
// repaints a 360 x 250 picture ten times a second, as the dryer picture does with its fans
// turning. It does comparable drawing with nothing of the display's machinery, so that
// scripts/bench-display can report the display's figures as ratios to it.
//
// Prints "first paint at S.NS" (wall clock) once its first paint is done.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPictureWidth = 360;
constexpr int kPictureHeight = 250;

class PlainWidget : public QWidget {
public:
    PlainWidget() : picture_(kPictureWidth, kPictureHeight, QImage::Format_RGB32) {
        setFixedSize(640, 480);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++frame_;
            drawPicture();
            update(kLeft, kTop, kPictureWidth, kPictureHeight);
        });
        drawPicture();
        timer_.start(100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(192, 192, 192));
        p.drawImage(kLeft, kTop, picture_);
        p.setPen(Qt::black);
        p.drawText(QRect(20, 20, 600, 30), Qt::AlignLeft, QStringLiteral("PLENUM 180 F"));
        if (!painted_) {
            painted_ = true;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
            std::fprintf(stderr, "first paint at %lld.%09lld\n", ns / 1000000000, ns % 1000000000);
        }
    }

private:
    static constexpr int kLeft = 140, kTop = 100;

    // A fan of four blades turned by the frame number over a plain background.
    void drawPicture() {
        picture_.fill(QColor(0, 0, 128));
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(QColor(200, 200, 0));
        p.setPen(Qt::NoPen);
        const double angle = frame_ * 0.4;
        for (int blade = 0; blade < 4; ++blade) {
            const double a = angle + blade * M_PI / 2;
            const QPointF centre(kPictureWidth / 2.0, kPictureHeight / 2.0);
            const QPointF tip = centre + QPointF(std::cos(a), std::sin(a)) * 100;
            const QPointF side = centre + QPointF(std::cos(a + 0.4), std::sin(a + 0.4)) * 90;
            p.drawPolygon(QPolygonF({centre, tip, side}));
        }
    }

    QImage picture_;
    QTimer timer_;
    int frame_ = 0;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PlainWidget w;
    w.show();
    return app.exec();
}
