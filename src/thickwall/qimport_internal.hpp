#pragma once
// Inner helpers shared by the import sources.

#include <cstdint>

#include "thickwall/qimport.hpp"

std::uint32_t Next_QImport_Serial();
// A new serial number for a record whose text or name changed; the models
// kept for the old one are dropped.
void Renew_QImport_Serial(QImport_Section* record);
