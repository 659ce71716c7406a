#pragma once
// A small tree of vector shapes (groups, rectangles, ovals, pictures, texts) that a PDF document
// draws onto its open page (Dynapdf::drawObject). Each shape sits at (X, Y) and is drawn about its
// own origin, scaled and turned by its own Scale and Rotation (radians).
#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class Object2D {
public:
    enum class Kind { Group, Rect, RoundRect, Oval, Pixmap, String, Curve };
    explicit Object2D(Kind k) : kind(k) {}
    virtual ~Object2D() = default;

    const Kind kind;
    double BorderWidth = 1;
    QColor BorderColor = Qt::black;
    QColor FillColor = Qt::black;
    double Border = 100; // opacity of the outline; 0 draws none
    double Fill = 100;   // opacity of the fill; 0 draws none
    double Scale = 1;
    double X = 0;
    double Y = 0;
    double Rotation = 0;
};

class RectShape : public Object2D {
public:
    RectShape() : Object2D(Kind::Rect) {}
    double Width = 0;
    double Height = 0;

protected:
    explicit RectShape(Kind k) : Object2D(k) {}
};

class RoundRectShape : public RectShape {
public:
    RoundRectShape() : RectShape(Kind::RoundRect) {}
    double CornerWidth = 0;
    double CornerHeight = 0;
};

class OvalShape : public RectShape {
public:
    OvalShape() : RectShape(Kind::Oval) {}
};

class PixmapShape : public RectShape {
public:
    PixmapShape() : RectShape(Kind::Pixmap) {}
    QImage Image;
};

class StringShape : public Object2D {
public:
    StringShape() : Object2D(Kind::String) {}
    QString Text;
    QString TextFont = QStringLiteral("Arial");
    double TextSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// A kind the document does not draw (curves, arcs, figures).
class CurveShape : public Object2D {
public:
    CurveShape() : Object2D(Kind::Curve) {}
};

class Group2D : public Object2D {
public:
    Group2D() : Object2D(Kind::Group) {}
    int Count() const { return static_cast<int>(items.size()); }
    const Object2D& Item(int i) const { return *items.at(static_cast<size_t>(i)); }
    template <class S> S& add() {
        items.push_back(std::make_unique<S>());
        return static_cast<S&>(*items.back());
    }

private:
    std::vector<std::unique_ptr<Object2D>> items;
};
