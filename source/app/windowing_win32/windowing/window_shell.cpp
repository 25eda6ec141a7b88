#include "windowing_win32/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru/message/enum_message.h"
#include "veru/string/string.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/icon.h"

#include <shobjidl.h>

#include <mutex>


namespace windowing_win32
{


   void window::set_window_text(const ::string & strText)
   {

      if (m_pinteractionHost)
      {

         m_pinteractionHost->m_strWindowText = strText;

      }

      ::wstring wstrText(strText.c_str(), strText.length());

      DWORD_PTR dwResult = 0;

      ::SendMessageTimeoutW(m_hwnd, WM_SETTEXT, 0, (LPARAM) wstrText.c_str(), SMTO_ABORTIFHUNG, 500, &dwResult);

   }


   void window::set_icon(::windowing::icon * picon)
   {

      if (!picon)
      {

         throw ::exception(::error_bad_argument, "a window icon is needed");

      }

      ::windowing::window::set_icon(picon);

      auto hiconSmall = (HICON) picon->get_os_icon(24);

      auto hiconBig = (HICON) picon->get_os_icon(32);

      if (hiconSmall)
      {

         if (m_pinteractionHost)
         {

            // WM_SETICON: the element hears of its small icon.
            m_pinteractionHost->post_message((::enum_message) WM_SETICON, 0, (long long) hiconSmall);

         }

         ::SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, (LPARAM) hiconSmall);

      }

      if (hiconBig)
      {

         ::SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, (LPARAM) hiconBig);

      }

   }


   void * window::get_os_icon_handle()
   {

      for (auto wparamKind : { ICON_BIG, ICON_SMALL })
      {

         if (auto hicon = (HICON) ::SendMessageW(m_hwnd, WM_GETICON, wparamKind, 0))
         {

            return hicon;

         }

      }

      return (void *) ::GetClassLongPtrW(m_hwnd, GCLP_HICON);

   }


   void window::set_show_in_taskbar(bool bShow)
   {

      std::lock_guard < std::recursive_mutex > lock(m_mutexWindow);

      modify_ex_style(bShow ? WS_EX_TOOLWINDOW : 0, bShow ? 0 : WS_EX_TOOLWINDOW, 0);

      // S_FALSE: the thread had its apartment already.
      const HRESULT hresultInitialize = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

      if (FAILED(hresultInitialize) && hresultInitialize != RPC_E_CHANGED_MODE)
      {

         return;

      }

      ::ITaskbarList * ptaskbarlist = nullptr;

      if (SUCCEEDED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList, (void **) &ptaskbarlist)) && ptaskbarlist)
      {

         if (SUCCEEDED(ptaskbarlist->HrInit()))
         {

            if (bShow)
            {

               trace_information_format("result = %d", (int) ptaskbarlist->AddTab(m_hwnd));

            }
            else
            {

               ptaskbarlist->DeleteTab(m_hwnd);

            }

         }

         ptaskbarlist->Release();

      }

      if (SUCCEEDED(hresultInitialize))
      {

         ::CoUninitialize();

      }

   }


} // namespace windowing_win32
