#include "innate_ui_win32/innate_ui/activation_context.h"

#include <windows.h>

#include <mutex>


namespace innate_ui_win32
{


   namespace
   {


      // A module's manifest for its own windows, else the process's.
      constexpr WORD MODULE_MANIFEST_ID = 2;
      constexpr WORD PROCESS_MANIFEST_ID = 1;


      HMODULE this_module()
      {

         HMODULE hmodule = nullptr;

         ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, (LPCWSTR) (void *) &this_module, &hmodule);

         return hmodule;

      }


      HANDLE create_context(HMODULE hmodule, WORD wResourceId)
      {

         if (!::FindResourceW(hmodule, MAKEINTRESOURCEW(wResourceId), RT_MANIFEST))
         {

            return INVALID_HANDLE_VALUE;

         }

         wchar_t wszModule[MAX_PATH + 1]{};

         if (!::GetModuleFileNameW(hmodule, wszModule, MAX_PATH))
         {

            return INVALID_HANDLE_VALUE;

         }

         ACTCTXW actctx{};

         actctx.cbSize = sizeof(actctx);

         actctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;

         actctx.lpSource = wszModule;

         actctx.hModule = hmodule;

         actctx.lpResourceName = MAKEINTRESOURCEW(wResourceId);

         return ::CreateActCtxW(&actctx);

      }


      // Made once and kept for the process's life, like the classes registered in it.
      HANDLE process_context()
      {

         static HANDLE s_hactctx = INVALID_HANDLE_VALUE;

         static std::once_flag s_onceflag;

         std::call_once(s_onceflag, []()
         {

            auto hmodule = this_module();

            s_hactctx = create_context(hmodule, MODULE_MANIFEST_ID);

            if (s_hactctx == INVALID_HANDLE_VALUE)
            {

               s_hactctx = create_context(hmodule, PROCESS_MANIFEST_ID);

            }

         });

         return s_hactctx;

      }


      // The calling thread runs inside the context while the object lives; the wrapped call's
      // last error survives the deactivation.
      class scoped_activation
      {
      public:


         ULONG_PTR m_ulCookie = 0;
         bool m_bActive = false;


         scoped_activation()
         {

            auto hactctx = process_context();

            m_bActive = hactctx != INVALID_HANDLE_VALUE && ::ActivateActCtx(hactctx, &m_ulCookie);

         }


         ~scoped_activation()
         {

            if (!m_bActive)
            {

               return;

            }

            auto uLastError = ::GetLastError();

            ::DeactivateActCtx(0, m_ulCookie);

            ::SetLastError(uLastError);

         }


         scoped_activation(const scoped_activation &) = delete;
         scoped_activation & operator = (const scoped_activation &) = delete;


      };


   } // namespace


   unsigned short isolation_aware_register_class(const ::tagWNDCLASSEXW * pwndclass)
   {

      scoped_activation activation;

      return ::RegisterClassExW(pwndclass);

   }


   ::HWND__ * isolation_aware_create_window(unsigned long uExStyle, const wchar_t * pwszClass, const wchar_t * pwszTitle, unsigned long uStyle,
      int x, int y, int cx, int cy, ::HWND__ * hwndParent, ::HMENU__ * hmenu, ::HINSTANCE__ * hinstance, void * pCreationParameter)
   {

      scoped_activation activation;

      return ::CreateWindowExW(uExStyle, pwszClass, pwszTitle, uStyle, x, y, cx, cy, hwndParent, hmenu, hinstance, pCreationParameter);

   }


   void * manifest_activation_context()
   {

      auto hactctx = process_context();

      return hactctx == INVALID_HANDLE_VALUE ? nullptr : hactctx;

   }


} // namespace innate_ui_win32
