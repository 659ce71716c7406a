#pragma once
// The chart's layer rows as the file and the layers panel share them.
#include <QImage>
#include <QString>

// One row of the layers panel.
struct LayerRow {
    QString data; // the layer's own XML text
    bool visible = true;
    QImage icon;  // null when the row has none
    QString kind; // "IMAGE", "ONION", empty for a stitch layer; other texts kept as read
    // Text form of the transparency colour: "&h" and eight hex digits (AARRGGBB, alpha 00 opaque)
    // or whatever text the file held.
    QString transparency = QStringLiteral("&h00000000");
    QString locked; // "True", "False", other text, or empty when unset
    QString id;     // decimal, unique among the rows of one chart

    bool operator==(const LayerRow& other) const {
        return data == other.data && visible == other.visible && icon == other.icon && kind == other.kind &&
               transparency == other.transparency && locked == other.locked && id == other.id;
    }
};

// A row as copied into an undo snapshot; every field is text.
struct layerinfoobj {
    QString mys;
    QString vis;
    QString imagetype;
    QString transparencycolor;
    QString locked;
    QString pic;
    QString uid; // the row's layer identifier

    bool operator==(const layerinfoobj&) const = default;
};
