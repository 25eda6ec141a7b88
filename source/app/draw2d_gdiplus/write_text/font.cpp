#include "draw2d_gdiplus/write_text/font.h"
#include "draw2d_gdiplus/gdiplus/drawing_lock.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/string/string.h"
#include "veru/write_text/bad_unit_exception.h"


namespace draw2d_gdiplus
{


   namespace
   {


      // GDI+'s generic family, made once for the process and never deleted.
      GpFontFamily * generic_sans_serif()
      {

         static GpFontFamily * s_pfamily = []()
         {
            GpFontFamily * pfamily = nullptr;
            GdipGetGenericFontFamilySansSerif(&pfamily);
            return pfamily;
         }();

         return s_pfamily;

      }


   } // namespace


   int normalize_font_weight(int iWeight)
   {

      struct step_t { int iUpTo; int iWeight; };

      static const step_t steps[] =
      {
         { 0, 0 }, { 150, 100 }, { 250, 200 }, { 325, 300 }, { 375, 350 }, { 450, 400 },
         { 550, 500 }, { 650, 600 }, { 750, 700 }, { 850, 800 }, { 925, 900 },
      };

      for (const auto & step : steps)
      {

         if (iWeight <= step.iUpTo)
         {

            return step.iWeight;

         }

      }

      return 950;

   }


   bool is_bold_weight(int iWeight, int iWeight2)
   {

      int iEffective = iWeight > 0 ? normalize_font_weight(iWeight) : iWeight2;

      return iEffective > 600;

   }


   ::string family_name_for_weight(const ::string & strFamilyName, int iWeight)
   {

      if (!::string::equals_ci_c_string(strFamilyName, "Segoe UI"))
      {

         return strFamilyName;

      }

      int iNormalized = normalize_font_weight(iWeight);

      if (iNormalized == 100 || iNormalized == 200)
      {

         return strFamilyName + " Light";

      }

      if (iNormalized == 300 || iNormalized == 350)
      {

         return strFamilyName + " Semilight";

      }

      if (iNormalized >= 500)
      {

         return strFamilyName + " Black";

      }

      return strFamilyName;

   }


   font::font() = default;


   font::~font()
   {

      destroy_os_data();

      set_family(nullptr);

   }


   int font::gdiplus_unit() const
   {

      if (m_eunitFontSize == ::write_text::e_unit_pixel)
      {

         return UnitPixel;

      }

      if (m_eunitFontSize == ::write_text::e_unit_point)
      {

         return UnitPoint;

      }

      throw ::bad_unit_exception < ::write_text::enum_unit >(m_eunitFontSize);

   }


   void font::set_family(::Gdiplus::GpFontFamily * pfamily)
   {

      if (m_pfamily == pfamily)
      {

         return;

      }

      if (m_pfamily)
      {

         GdipDeleteFontFamily(m_pfamily);

      }

      m_pfamily = pfamily;

   }


   void font::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

      m_iStyle = 0;

      if (is_bold_weight(m_iFontWeight, m_iFontWeight2))
      {

         m_iStyle |= FontStyleBold;

      }

      if (m_bItalic)
      {

         m_iStyle |= FontStyleItalic;

      }

      if (m_bUnderline)
      {

         m_iStyle |= FontStyleUnderline;

      }

      if (m_bStrikeout)
      {

         m_iStyle |= FontStyleStrikeout;

      }

      gdiplus_unit();

      if (!use_internal_font(pgraphics))
      {

         create_from_family_name();

      }

      read_metrics();

      {

         ::draw2d_gdiplus::drawing_lock lock;

         clear_text_cache();

      }

      m_osdata[1] = m_pfamily;

      m_baCurrent[1] = true;

   }


   void font::create_from_family_name()
   {

      ::wstring wstrName(family_name_for_weight(family_name(), m_iFontWeight).c_str());

      auto fEmSize = (REAL) size_number();

      auto unit = (Unit) gdiplus_unit();

      GpFontFamily * pfamilyNamed = nullptr;

      GdipCreateFontFamilyFromName((const WCHAR *) wstrName.c_str(), nullptr, &pfamilyNamed);

      GpFont * pfont = nullptr;

      GpFontFamily * pfamily = pfamilyNamed ? pfamilyNamed : generic_sans_serif();

      if (pfamily)
      {

         GdipCreateFont(pfamily, fEmSize, m_iStyle, unit, &pfont);

      }

      if (!pfont && generic_sans_serif())
      {

         GdipCreateFont(generic_sans_serif(), fEmSize, m_iStyle, unit, &pfont);

      }

      if (pfamilyNamed)
      {

         GdipDeleteFontFamily(pfamilyNamed);

      }

      m_osdata[0] = pfont;

   }


   void font::read_metrics()
   {

      auto pfont = (GpFont *) m_osdata[0];

      if (!pfont)
      {

         return;

      }

      GpFontFamily * pfamily = nullptr;

      if (GdipGetFamily(pfont, &pfamily) != Ok || !pfamily)
      {

         set_family(nullptr);

         return;

      }

      set_family(pfamily);

      INT iStyle = 0;

      GdipGetFontStyle(pfont, &iStyle);

      auto metrics = family_design_metrics(pfamily, iStyle);

      REAL fSize = 0.0f;

      GdipGetFontSize(pfont, &fSize);

      double dFactor = metrics.m_uEmHeight ? fSize / (double) metrics.m_uEmHeight : 0.0;

      m_daMetrics[1] = metrics.m_uCellAscent * dFactor;

      m_daMetrics[2] = metrics.m_uCellDescent * dFactor;

      m_daMetrics[3] = 0.0;

      m_daMetrics[4] = metrics.m_uLineSpacing * dFactor - (m_daMetrics[1] + m_daMetrics[2]);

   }


   void font::destroy_os_data()
   {

      if (m_osdata[0])
      {

         GdipDeleteFont((GpFont *) m_osdata[0]);

      }

      clear_os_data();

   }


} // namespace draw2d_gdiplus
