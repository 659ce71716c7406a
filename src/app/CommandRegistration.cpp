// One line per area that registers menu commands; a later area's registration of a name replaces
// an earlier one.
#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "app/MotifAppCommands.h"
#include "crafts/ui/TunisianCommands.h"
#include "crafts/ui/TwoColourCrochetCommands.h"
#include "design/ClipboardCommands.h"
#include "design/ClothAndTracingCommands.h"
#include "design/CommentBoxes.h"
#include "design/DesignWindowMenuCommands.h"
#include "design/ForeignFormats.h"
#include "design/KeyCommands.h"
#include "design/LayerCommands.h"
#include "design/MarkCommands.h"
#include "design/MenuLayerCommands.h"
#include "design/MotifSaving.h"
#include "design/PaletteCommands.h"
#include "design/PreferencesCommands.h"
#include "design/StructureCommands.h"
#include "import/ui/ImportCommands.h"
#include "pdf/ui/PdfCommands.h"
#include "print/ui/PrintCommands.h"
#include "windows/ChooserCommands.h"
#include "windows/FileExportCommands.h"
#include "windows/ScanWindow.h"
#include "windows/frmArchive.h"
#include "windows/frmFramedView.h"
#include "windows/frmMonitor.h"
#include "windows/frmToolbarExclusions.h"

#include <initializer_list>

void registerToolbarCommands(CommandRegistry& registry);

namespace {

// Commands whose window or work is not built yet. Their least forms stay for the callers that need
// them, but no menu item, button, pop-up entry or key reaches them: without a command the item is
// disabled and `kestrova --unbuilt-commands` lists it. An area that builds one takes it off here.
const std::initializer_list<const char*> kUnbuilt = {};

} // namespace

void registerAllCommands(CommandRegistry& registry) {
    registerApplicationCommands(registry);
    registerHelpCommands(registry);
    registerDesignWindowCommands(registry);
    registerPaletteCommands(registry);
    registerChooserCommands(registry);
    registerToolbarCommands(registry);
    registerToolbarCustomisationCommands(registry);
    registerArchiveCommands(registry);
    registerCommentBoxCommands(registry);
    registerMarkCommands(registry);
    registerKeyCommands(registry);
    registerClipboardCommands(registry);
    registerClothAndTracingCommands(registry);
    registerStructureCommands(registry);
    registerMotifCommands(registry);
    registerMotifAppCommands(registry);
    registerMenuLayerCommands(registry);
    registerLayerCommands(registry);
    registerPrintCommands(registry);
    registerPdfCommands(registry);
    registerFileExportCommands(registry);
    registerForeignFormatCommands(registry);
    registerViewportCommands(registry);
    registerImportCommands(registry);
    registerScanCommands(registry);
    registerPreferencesCommands(registry);
    registerTwoColourCrochetCommands(registry);
    registerTunisianCommands(registry);
    registerFramedViewCommands(registry);
    for (const char* name : kUnbuilt)
        registry.remove(QString::fromLatin1(name));
}
