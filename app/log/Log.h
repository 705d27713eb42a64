#pragma once

// The game's log: four channels, each line written as "[channel] message".
//
//   log_line(DEBUG()) << "Scene::startComing - scene <" << name << ">";
//
// A line is written when the log_line ends; on a disabled channel nothing is
// formatted.

#include "app/log/log_channel.h"
#include "app/log/log_line.h"
#include "app/log/log_manager.h"

#include <string>

const log_channel& DEBUG();
const log_channel& WARNING();
const log_channel& ERROR();
const log_channel& lua();

// Opens "Orrelind.log" in the temporary folder, sends standard output and
// standard error into it and writes the lines cached so far; the log of the
// run before is kept as "Orrelind.log.old", or, when it cannot be moved
// there, this run's lines follow it. When the log cannot be created (a link
// or a folder in its place) the log is "Orrelind-<six characters>.log"
// beside it; when neither can be, standard error says so. True when a log is
// written; the game runs either way.
bool setupLogging();

// Ends the log file at the end of a normal run; later lines are dropped.
void closeLogFile();

// The folder of the log file, ending with '/'; empty before set-up.
const std::string& logTemporaryFolder();
