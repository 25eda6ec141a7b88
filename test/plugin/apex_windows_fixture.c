// A library for the apex Windows node's tests: its version resource has two translations,
// and its registration entry leaves "<its path>.registered" beside it, failing instead when
// the variable VESTREL_FIXTURE_REGISTRATION is "fail".
#include <windows.h>


static HMODULE g_hmodule;


BOOL WINAPI DllMain(HINSTANCE hinstance, DWORD dwReason, LPVOID pReserved)
{

   if (dwReason == DLL_PROCESS_ATTACH)
   {

      g_hmodule = hinstance;

   }

   return TRUE;

}


__declspec(dllexport) HRESULT __stdcall DllRegisterServer(void)
{

   wchar_t wszMode[16] = { 0 };

   if (GetEnvironmentVariableW(L"VESTREL_FIXTURE_REGISTRATION", wszMode, 16) > 0 && lstrcmpW(wszMode, L"fail") == 0)
   {

      return E_FAIL;

   }

   wchar_t wszPath[MAX_PATH * 4] = { 0 };

   DWORD dwLength = GetModuleFileNameW(g_hmodule, wszPath, MAX_PATH * 4 - 16);

   lstrcpyW(wszPath + dwLength, L".registered");

   HANDLE hFile = CreateFileW(wszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);

   if (hFile == INVALID_HANDLE_VALUE)
   {

      return E_FAIL;

   }

   CloseHandle(hFile);

   return S_OK;

}
