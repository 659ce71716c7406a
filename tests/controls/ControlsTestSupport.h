#pragma once
// Helpers of the controls' tests: pictures of widgets, pointer notifications, the appearance.
#include "controls/Theme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline QImage picture(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRgb rgbAt(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

// Qt's QTest sends mouse events straight to the widget; enter and leave come from here.
inline void sendEnter(QWidget& w, QPoint at = {2, 2}) {
    QEnterEvent e(at, at, w.mapToGlobal(at));
    QApplication::sendEvent(&w, &e);
}

inline void sendLeave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

// Counts the pixels of one colour inside an area of a picture.
inline int countColour(const QImage& img, QRgb colour, QRect area = {}) {
    if (area.isNull()) area = img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgbAt(img, x, y) == (colour & 0xFFFFFF)) ++n;
    return n;
}

// The bounding box of the pixels of one colour.
inline QRect boundsOf(const QImage& img, QRgb colour) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (rgbAt(img, x, y) == (colour & 0xFFFFFF)) r |= QRect(x, y, 1, 1);
    return r;
}

// Each test starts and ends in the light appearance.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { Theme::setMyDarkMode(false); }
    void TearDown() override { Theme::setMyDarkMode(false); }
};
