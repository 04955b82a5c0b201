// The autoplay bot: plays runs through the same swipes a player makes (`autoplay on|off`).
#pragma once

namespace app {

class CommandTable;

// The bot's dump section.
void registerAutoplay();
// `autoplay on|off`.
void addAutoplayCommands(CommandTable& t);
// Turns the bot on or off for the live engine (benchmarks and tools; scripts use the command).
void setAutoplay(bool on);
// Deaths the bot has met so far in this process.
int autoplayDeaths();

}  // namespace app
