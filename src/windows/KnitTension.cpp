/*
 * Creates the sliders and buttons with one fixed look, each as a child of the given parent.
 */
#include "windows/KnitTension.h"

#include "controls/MiniScroll.h"
#include "controls/iconButton.h"

MiniScroll* KnitTension::slider(QWidget* parent, const char* name, int min) {
    auto* s = new MiniScroll(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->min = min;
    s->max = 200;
    // Zero can lie below min, so the caller has to set a real value before the slider is used.
    s->value = 0;
    s->buttonwidth = 18;
    s->SliderColor = QColor(255, 255, 255);
    s->UnusedColor = QColor(192, 192, 192);
    s->AmountColor = QColor(144, 144, 255);
    return s;
}

iconButton* KnitTension::button(const QString& caption, QWidget* parent, const char* name,
                                int captionPosition) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    // Text size, border, icon size and caption position are set here alone, so both dialogs'
    // buttons match.
    b->setTextSize(12);
    b->HasBorder = true;
    b->setIconSize(0);
    b->setCaptionPosition(captionPosition);
    return b;
}
