/*
 * Forwards each message to the log singleton at once.
 */
#include "Engine/Movie/TheoraLogCallback.h"

#include "Log/Log.h"

void TheoraLogCallback(const std::string& message) { ORN::CLog::Instance().Debug("Theora: " + message); }
