#include "apex_windows/node/node.h"

#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/task/task.h"
#include "veru/platform/system.h"

#include <windows.h>
#include <netlistmgr.h>


namespace apex_windows
{


   namespace
   {


      // How long each window may take over the notice before the next is told.
      constexpr unsigned int ENVIRONMENT_NOTICE_MILLISECONDS = 5000;

      // The connectivity flag asked for, when the computer reaches the Internet at all.
      bool has_internet_connectivity(NLM_CONNECTIVITY econnectivityFlag)
      {

         try
         {

            auto hresultInitialize = ::CoInitialize(nullptr);

            // A thread already in the other model keeps its apartment: the manager is asked
            // there, and COM is left as it was.
            if (FAILED(hresultInitialize) && hresultInitialize != RPC_E_CHANGED_MODE)
            {

               return false;

            }

            bool bConnected = false;

            INetworkListManager * pmanager = nullptr;

            if (SUCCEEDED(::CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager, (void **) &pmanager)) && pmanager)
            {

               VARIANT_BOOL bInternet = VARIANT_FALSE;

               NLM_CONNECTIVITY econnectivity = NLM_CONNECTIVITY_DISCONNECTED;

               bConnected = SUCCEEDED(pmanager->IsConnectedToInternet(&bInternet)) && bInternet == VARIANT_TRUE
                  && SUCCEEDED(pmanager->GetConnectivity(&econnectivity)) && (econnectivity & econnectivityFlag) != 0;

               pmanager->Release();

            }

            if (SUCCEEDED(hresultInitialize))
            {

               ::CoUninitialize();

            }

            return bConnected;

         }
         catch (...)
         {

            return false;

         }

      }


   } // namespace


   void node::notify_environment_change()
   {

      // A message carrying a text cannot be posted to the windows of other threads (the
      // system refuses it as "sync only"): it is sent from a task of its own instead, so
      // that the caller still does not wait for the windows.
      ::pointer < ::task > ptask;

      branch(::procedure_of([]()
      {

         DWORD_PTR dwResult = 0;

         ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM) L"Environment", SMTO_ABORTIFHUNG, ENVIRONMENT_NOTICE_MILLISECONDS, &dwResult);

      }), ptask);

   }


   void node::load_innate_ui_factory()
   {

      load_innate_ui();

   }


   bool node::has_ipv4_internet()
   {

      return has_internet_connectivity(NLM_CONNECTIVITY_IPV4_INTERNET);

   }


   bool node::has_ipv6_internet()
   {

      return has_internet_connectivity(NLM_CONNECTIVITY_IPV6_INTERNET);

   }


} // namespace apex_windows
