#include "veru/platform/trace_output.h"

#include <cstdio>


void trace_output(int iLevel, const char * pszText)
{

   static const char s_szLevel[] = "??diwef";

   char chLevel = iLevel >= 0 && iLevel <= 6 ? s_szLevel[iLevel] : '?';

   ::fprintf(stderr, "%c %s\n", chLevel, pszText ? pszText : "");

   ::fflush(stderr);

}
