/*
 * Checks the painted icons and pictures. Each Icon value from just after None up to Count is
 * painted at 16, 24, 32 and 48 pixels, and no picture is blank at any size. No two icons are alike
 * at 24 pixels. The suggestion arrow differs when pressed, and its animation frames are neither
 * blank nor all the same. A toggle icon keeps its colours when on, and turns grey and fainter when
 * off. The helper covered measures the share of pixels with any alpha, and the cases take more
 * than 0.05 to mean something was painted.
 */
#include "forms/icons.h"

#include <QImage>
#include <QtTest>

using namespace tessera;

namespace {
// The share of the picture's pixels that are not transparent.
double covered(const QPixmap& pixmap) {
    // The image is converted to ARGB32 so that qAlpha reads a real alpha channel, whatever format
    // the pixmap was stored in.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++painted;
    // For example, a 24 by 24 picture with 60 pixels that are not transparent gives 60 / 576,
    // about 0.104, which passes the 0.05 threshold the cases use.
    return double(painted) / (image.width() * image.height());
}
} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void everyIconIsPaintedAtEverySize();
    void iconsDifferFromEachOther();
    void pressedArrowLooksPressed();
    void toggleIconIsGreyWhenOff();
};

// An icon left out of the painting table would show as an empty button.
void TestIcons::everyIconIsPaintedAtEverySize() {
    QVERIFY(icon(Icon::None).isNull());
    // The loop walks every enum value between None and Count by casting integers, so it takes the
    // values in between to be contiguous.
    for (int i = int(Icon::None) + 1; i < int(Icon::Count); ++i) {
        const Icon which = Icon(i);
        const QIcon painted = icon(which);
        // Exactly four sizes must be registered, one for each of the sizes tried below.
        QCOMPARE(painted.availableSizes().size(), 4);
        for (int size : {16, 24, 32, 48}) {
            const QPixmap pixmap = painted.pixmap(size, size);
            QCOMPARE(pixmap.size(), QSize(size, size));
            // At 16 pixels, more than 0.05 of 256 pixels means at least 13 painted pixels, because
            // 0.05 × 256 = 12.8.
            QVERIFY2(covered(pixmap) > 0.05,
                     qPrintable(QStringLiteral("icon %1 at %2 is blank").arg(i).arg(size)));
        }
    }
}

// Two commands must never share a picture by a slip in the table.
void TestIcons::iconsDifferFromEachOther() {
    // QList::contains compares the images pixel by pixel, so two icons that differ only by where
    // they sit in the table are still caught.
    QList<QImage> seen;
    for (int i = int(Icon::None) + 1; i < int(Icon::Count); ++i) {
        const QImage image = iconPixmap(Icon(i), 24).toImage();
        QVERIFY2(!seen.contains(image),
                 qPrintable(QStringLiteral("icon %1 repeats another").arg(i)));
        seen << image;
    }
}

void TestIcons::pressedArrowLooksPressed() {
    const QPixmap normal = suggestionArrow(false);
    const QPixmap pressed = suggestionArrow(true);
    // The arrow has a fixed 17 by 19 size, and the pressed picture must keep it so that swapping
    // the two does not shift the layout.
    QCOMPARE(normal.size(), QSize(17, 19));
    QCOMPARE(pressed.size(), normal.size());
    QVERIFY(normal.toImage() != pressed.toImage());
    for (int step = 0; step < SuggestionFrames; ++step)
        QVERIFY(covered(suggestionFrame(step)) > 0.05);
    // The first and last frames must differ, or the animation would show no movement.
    QVERIFY(suggestionFrame(0).toImage() != suggestionFrame(SuggestionFrames - 1).toImage());
}

// An item that is off shows its picture in grey and fainter; on, in its colours.
void TestIcons::toggleIconIsGreyWhenOff() {
    const QIcon toggle = toggleIcon(Icon::Clock);
    const QImage on = toggle.pixmap(24, 24, QIcon::Normal, QIcon::On).toImage();
    const QImage off = toggle.pixmap(24, 24, QIcon::Normal, QIcon::Off).toImage();
    // The On state must be exactly the plain 24-pixel pixmap of the same icon.
    QCOMPARE(on, iconPixmap(Icon::Clock, 24).toImage());
    bool coloured = false;
    int onAlpha = 0, offAlpha = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QRgb a = on.pixel(x, y), b = off.pixel(x, y);
            // A visible pixel with unequal red, green and blue channels proves the On picture has
            // colour. One such pixel is enough.
            coloured |= qAlpha(a) > 0 && (qRed(a) != qGreen(a) || qGreen(a) != qBlue(a));
            // Every Off pixel must be either fully transparent or grey, meaning its three channels
            // are equal.
            QVERIFY(qAlpha(b) == 0 || (qRed(b) == qGreen(b) && qGreen(b) == qBlue(b)));
            onAlpha += qAlpha(a);
            offAlpha += qAlpha(b);
        }
    QVERIFY(coloured);
    // The Off picture must be fainter: its total alpha must be under two thirds of the On total.
    // For example, an On total of 30000 gives an integer limit of 20000.
    QVERIFY(offAlpha < onAlpha * 2 / 3);
}

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
