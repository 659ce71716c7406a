// One line per area that registers menu commands.
#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "design/DesignWindowMenuCommands.h"

void registerAllCommands(CommandRegistry& registry) {
    registerApplicationCommands(registry);
    registerHelpCommands(registry);
    registerDesignWindowCommands(registry);
}
