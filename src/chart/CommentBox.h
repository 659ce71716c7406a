#pragma once
// A text box laid over the chart, in cells. Words may be a placeholder the renderers replace:
// "<<Comments>>", "<<copyright>>" or "<<logo>>".
#include <QString>

#include <QtGlobal>

struct CommentBox {
    qint64 Height = 0;
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    QString Words;

    bool operator==(const CommentBox&) const = default;
};
