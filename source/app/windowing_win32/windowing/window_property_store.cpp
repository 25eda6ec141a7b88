#include "windowing_win32/windowing/window.h"

#include <propsys.h>
#include <shellapi.h>


namespace windowing_win32
{


   long window::set_edge_gesture_property()
   {

      // PKEY_EdgeGesture_DisableTouchWhenFullscreen.
      const PROPERTYKEY key{ { 0x32CE38B2, 0x2C9A, 0x41B1, { 0x9B, 0xC5, 0xB3, 0x78, 0x44, 0x94, 0xAA, 0x44 } }, 2 };

      IPropertyStore * ppropertystore = nullptr;

      HRESULT hresult = ::SHGetPropertyStoreForWindow(m_hwnd, IID_IPropertyStore, (void **) &ppropertystore);

      if (FAILED(hresult) || !ppropertystore)
      {

         return FAILED(hresult) ? hresult : E_FAIL;

      }

      PROPVARIANT propvariant{};

      propvariant.vt = VT_BOOL;

      propvariant.boolVal = VARIANT_TRUE;

      hresult = ppropertystore->SetValue(key, propvariant);

      ppropertystore->Release();

      return hresult;

   }


} // namespace windowing_win32
