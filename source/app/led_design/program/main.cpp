#include "static_components.h"

#include <cstdio>

// Until the application chain exists the program only reports the components
// it was built with.
int main()
{
   std::printf("Vestrel LED Pro: components built in:\n");
   for (auto p = g_staticcomponenta; p->m_pszName; p++)
   {
      std::printf("  %s\n", p->m_pszName);
   }
   return 0;
}
