#pragma once


struct HWND__;
struct HINSTANCE__;
struct HMENU__;
struct tagWNDCLASSEXW;


namespace innate_ui_win32
{


   // RegisterClassExW and CreateWindowExW inside the activation context of the executable's
   // manifest, so the standard controls are those the manifest names (common controls 6).
   // Without a manifest, or when the context cannot be made, the calls run as they are.
   unsigned short isolation_aware_register_class(const ::tagWNDCLASSEXW * pwndclass);

   ::HWND__ * isolation_aware_create_window(unsigned long uExStyle, const wchar_t * pwszClass, const wchar_t * pwszTitle, unsigned long uStyle,
      int x, int y, int cx, int cy, ::HWND__ * hwndParent, ::HMENU__ * hmenu, ::HINSTANCE__ * hinstance, void * pCreationParameter);

   // The context's handle; null when there is none.
   void * manifest_activation_context();


} // namespace innate_ui_win32
