#pragma once

class SdlApplication;

// The program: single-instance check, logging, the game's start-up, the
// main loop and the shut-down. Returns the process exit code.
int runGame(const SdlApplication& application);
