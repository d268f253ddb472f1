#pragma once
// The identifier of this installation, the one the game server knows the player's device by. It is a
// random value made once and kept in the data folder; nothing about the machine (host name, network
// address, machine id) goes into it, so it says nothing about the computer it runs on.
#include <string>

// 40 lowercase hexadecimal characters. Made on the first call for a data folder and the same ever after.
// Throws std::runtime_error when the folder cannot hold the file or the kept file is damaged (a damaged
// file is left alone, since the server's account hangs on it).
std::string deviceIdentifier(const std::string& dataDirectory);
