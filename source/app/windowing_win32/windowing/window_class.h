#pragma once


#include "veru/string/string.h"


struct tagWNDCLASSEXW;
namespace user { class interaction; }


namespace windowing_win32
{


   // Classes are registered on first use and stay for the life of the process; every one is
   // served by the framework's class procedure.

   // True when the class exists afterwards; an existing class is never registered again.
   bool register_window_class(::tagWNDCLASSEXW & wndclass);
   bool register_window_class_with_application_icon(::tagWNDCLASSEXW & wndclass, const wchar_t * pwszClassName);
   // An empty name is generated from the module, the style and the three handles, so equal
   // requests share one class; throws when the class cannot be registered.
   ::wstring register_interaction_window_class(unsigned int uClassStyle, const ::wstring & wstrClassName, void * hcursor, void * hbrush, void * hicon);
   // Frame elements get "zv8_frame" (or their "class_name"), the others a generated class.
   ::wstring window_class_of(::user::interaction * pinteraction);
   // The element's class carrying the folder's "icon.ico" (256 x 256, loaded once per folder
   // and kept for the process); the element's own class when there is no such icon.
   ::wstring window_class_with_icon_of(::user::interaction * pinteraction, const ::string & strFolder);


} // namespace windowing_win32
