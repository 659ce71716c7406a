#pragma once
// An ordered list of typed properties in sections, the data behind the property grid. Each entry is
// one text: section, key, type number and value joined by Tabs. Entries of one section stay
// together; every write raises Update.
#include <QColor>
#include <QDate>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QVariant>

class QTextStream;

class classProperties : public QObject {
    Q_OBJECT
public:
    enum Type {
        None = 0,
        Boolean = 1,
        Colour = 2,
        Date = 3,
        Integer = 4,
        Single = 5,
        Text = 6,
        LongText = 7,
        Double = 8,
        FolderItem = 10,
        HelpText = 888,
        ChoiceList = 999,
    };

    explicit classProperties(QObject* parent = nullptr);

    // The entries in list order.
    QStringList xPropList;

    // The entry at an index exactly as stored; empty outside the list.
    QString Get(int index) const;
    // The value in the type of its entry; invalid for types without a value of their own; a missing
    // entry gives the empty text.
    QVariant Get(const QString& section, const QString& key) const;
    bool Get(const QString& section, const QString& key, bool defaultValue) const;
    QColor Get(const QString& section, const QString& key, const QColor& defaultValue) const;
    // An invalid date when the text cannot be read as one.
    QDate Get(const QString& section, const QString& key, const QDate& defaultValue) const;
    double Get(const QString& section, const QString& key, double defaultValue) const;
    QFileInfo Get(const QString& section, const QString& key, const QFileInfo& defaultValue) const;
    qint64 Get(const QString& section, const QString& key, qint64 defaultValue) const;
    qint64 Get(const QString& section, const QString& key, int defaultValue) const {
        return Get(section, key, qint64(defaultValue));
    }
    float Get(const QString& section, const QString& key, float defaultValue) const;
    // Field 3 of the matching entry, or the default; nothing is stored.
    QString Get(const QString& section, const QString& key, const QString& defaultValue) const;
    QString Get(const QString& section, const QString& key, const char* defaultValue) const {
        return Get(section, key, QString::fromUtf8(defaultValue));
    }

    // Section and key of the entry at an index; throws std::out_of_range outside the list.
    void GetKey(int index, QString& section, QString& key) const;
    // The type number of the matching entry; Text when none matches.
    int GetType(const QString& section, const QString& key) const;
    void HelpTag(const QString& section, const QString& key, const QString& help);
    int ItemCount() const { return int(xPropList.size()); }
    // A choice list: "nn|item,item,..." with the 1-based chosen item ("00" for none).
    void List(const QString& section, const QString& key, const QString& choices);

    void Load_from_Clone(const classProperties& source);
    void Load_from_TextStream(QTextStream& stream);
    void Save_to_Clone(classProperties& target) const;
    void Save_to_TextStream(QTextStream& stream) const;

    void Put(const QString& section, const QString& key, bool value);
    void Put(const QString& section, const QString& key, const QColor& value);
    void Put(const QString& section, const QString& key, const QDate& value);
    void Put(const QString& section, const QString& key, double value);
    void Put(const QString& section, const QString& key, const QFileInfo& value);
    void Put(const QString& section, const QString& key, qint64 value);
    void Put(const QString& section, const QString& key, int value) { Put(section, key, qint64(value)); }
    void Put(const QString& section, const QString& key, float value);
    // Writes one entry; a negative type is stored as Text.
    void Put(const QString& section, const QString& key, const QString& value, int type);
    // A literal would otherwise be stored as a Boolean.
    void Put(const QString& section, const QString& key, const char* value) = delete;

    void Remove(const QString& section, const QString& key);
    void Clear();

    // The plain number at the start of a text ("." decimals, "&h" hexadecimal); 0 when none.
    static double plainNumber(QStringView text);

signals:
    void Update();

private:
    int find(const QString& section, const QString& key) const;
};

// The text a choice-list value shows: its chosen item, empty for none or for a number beyond the list.
QString List_Item(const QString& choices);
