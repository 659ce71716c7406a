#pragma once
// The application object: open charts, the active chart, folders, recent files and start-up.
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class DesignWindow;
class SymbolSheet;

class Kestrova : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxCharts = 8;
    static constexpr int kRecentFiles = 10;

    // documents and appData default to the user's folders; tests pass temporary ones.
    explicit Kestrova(const QString& documents = {}, const QString& appData = {}, QObject* parent = nullptr);
    ~Kestrova() override;

    // Open charts by slot; an empty slot holds nullptr.
    std::array<DesignWindow*, kMaxCharts> charts{};
    // Slot of the active chart, -1 when none.
    int iActiveDoc = -1;

    // Folders.
    QString specialfolderdocuments; // the user's Documents folder
    QString folder_appdata;         // the program's application-data folder
    QString folder_support;         // "kestrova" in Documents
    QString folder_temp;            // temporary files, in the application-data folder
    QString folder_mycharts;
    QString folder_templates;
    QString folder_borders;
    QString folder_alphabets;
    QString folder_samples;
    QString folder_specials;
    QString folder_shapes;
    QString folder_frames;
    QString folder_RecentClips;
    QString folder_stitchedviews;
    QString folder_autosaves;
    QString folder_myPDF;
    QString folder_myMotifs;
    QString Folder_Threads;
    QString Folder_Motif;
    QString Folder_images;
    QString LastFolder;
    QString LastChart;

    // Entries 0..9 are recent chart paths, newest first; "<none>" when unused. Entry 10 is spare.
    QStringList recentfiles;

    // Start-up: folders and preferences once, then the rest of the opening steps.
    void Event_Open();
    // Support folder, unpacking of the bundled support files, folder paths, clean-ups, preferences.
    void setusup();
    void SetFolderPaths();
    // True once the support folder is set and exists.
    bool isSetUp() const;

    // Opens one document handed to the program, by its extension.
    void Event_OpenDocument(const QString& path);
    // A failure nobody caught: logged with its class name and stack; the program goes on.
    void Event_UnhandledException(const QString& className, const QString& message);
    // Quit: writes the preferences.
    void Event_Close();

    void ChangeActiveDoc(int slot);
    // First free slot among the first eight, -1 when none.
    int firstFreeSlot() const;
    // First free slot among the first four (File > Open), -1 when none.
    int NextAvailDoc() const;
    // A chart window closes: frees its slot.
    void WindowClosing(int slot);
    int openChartCount() const;

    void AddRecentFile(const QString& path, const QString& unused = {});

    // The symbol sheet and the per-symbol pictures, one set for all charts.
    SymbolSheet& symbols();
    // Chooses and loads the symbol sheet (the knitting set for knitting charts) from the support
    // folder; rebuilds the per-symbol pictures when flagged or forced.
    void dosymbols(bool isKnit, bool forceRebuild);
    // Makes the symbol font family "Vesksoftware" available to the program.
    bool AddFont();

    // Preferences (read at start-up, written at start-up and quit).
    void GetDefaults(bool reset);
    void SaveDefaults();

signals:
    // The active chart changed (slot, or -1).
    void activeDocChanged(int slot);
    // Every chart window is gone: the program should quit.
    void lastChartClosed();

private:
    std::unique_ptr<SymbolSheet> symbolSheet;

    void ExtractStuff(bool firstStart);
    void openThreadsFile(const QString& path);
    void step(const char* label);
};
