#pragma once


// The platform's GDI+ declarations, for this component's sources only.
#include <windows.h>
#include <gdiplus.h>


using namespace Gdiplus;
using namespace Gdiplus::DllExports;
