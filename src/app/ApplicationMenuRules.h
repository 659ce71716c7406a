#pragma once
// The application's side of menu enabling: items that follow the open charts and the program
// rather than the chart in front. Run by every window's pass, before the window's own rules.
class Kestrova;
class MenuPass;

void runApplicationMenuRules(MenuPass& pass, const Kestrova* app);
