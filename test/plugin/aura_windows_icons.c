// Icon resources for the aura Windows node's tests; the module is only ever loaded as data.
#include <windows.h>


BOOL WINAPI DllMain(HINSTANCE hinstance, DWORD dwReason, LPVOID pReserved)
{

   return TRUE;

}
