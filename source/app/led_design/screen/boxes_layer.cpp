#include "led_design/screen/boxes_layer.h"

#include "led_design/format/read_finding.h"
#include "led_design/screen/centre_marks_stamp.h"
#include "led_design/screen/connector.h"
#include "led_design/screen/font_size.h"
#include "led_design/screen/lighten.h"
#include "veru/image/image_context.h"
#include "veru/object/synchronous_lock.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>


namespace
{


   constexpr ::color::color DEFAULT_BOX_COLOR{ 63, 127, 127, 255 };
   constexpr float BOX_TINT_FRACTION = 0.45f;


   // The float product rounded up; kept within 32 bits whatever the fields hold, and never
   // negative: a half cabinet of no whole one is no width at all.
   int pixel_size(int iCabinet, float fEffectiveCount)
   {

      double d = std::ceil((double) ((float) iCabinet * fEffectiveCount));

      if (!(d < (double) INT_MAX))
      {

         return INT_MAX;

      }

      return d > 0.0 ? (int) d : 0;

   }


   // Fewer cabinets until the side is at most iLimit pixels.
   template < typename PIXELS >
   void fit_cabinets(int & iCount, PIXELS pixels, long long iLimit)
   {

      const int iPixels = pixels();

      if (iPixels <= iLimit)
      {

         return;

      }

      iCount = std::max(1, (int) ((long long) iCount * iLimit / iPixels));

      while (iCount > 1 && pixels() > iLimit)
      {

         iCount--;

      }

   }


} // namespace


boxes_layer::boxes_layer() = default;


boxes_layer::~boxes_layer()
{

   for (auto plist : { m_pconnectorsP.m_p, m_pconnectorsR.m_p, m_pconnectorsS.m_p })
   {

      if (!plist)
      {

         continue;

      }

      for (auto & pitem : *plist)
      {

         if (::pointer < ::connector > pconnector = pitem)
         {

            pconnector->m_pdescription = nullptr;

         }

      }

   }

}


void boxes_layer::set_default_colors()
{

   m_coloraBox.clear();

   m_coloraBox.add(DEFAULT_BOX_COLOR);

   set_changed();

   m_coloraBoxTint.clear();

   m_coloraBoxTint.add(lighten(DEFAULT_BOX_COLOR, BOX_TINT_FRACTION));

   set_changed();

}


void boxes_layer::set_defaults()
{

   m_bDrawGrid = 1;
   m_bDrawCircle = 1;
   m_iGridWidth = 2;
   m_iCircleWidth = 2;
   m_bDrawBoxesNames = 0;
   m_iCornersMode = 1;
   m_bDrawLayerName = 1;
   m_bDrawScreenSize = 1;
   m_bDrawPower = 0;
   m_bDrawSnake = 0;
   m_bDrawInfoLine = 1;
   m_bDrawPowerSnake = 0;
   m_fWeightPerPanel = 20.0f;
   m_strWeightPerPanelUnit = "lb";
   m_bShowScreenWeight = 0;
   m_bShowScreenDiagonal = 0;

}


::string boxes_layer::get_custom_path()
{

   return m_descriptionData.custom_paths_to_text();

}


void boxes_layer::set_custom_path(const ::scoped_string & scopedstr)
{

   m_descriptionData.custom_paths_from_text(scopedstr);

}


::string boxes_layer::get_power_custom_path()
{

   return m_descriptionPower.custom_paths_to_text();

}


void boxes_layer::set_power_custom_path(const ::scoped_string & scopedstr)
{

   m_descriptionPower.custom_paths_from_text(scopedstr, "PowerCustomPath");

}


void boxes_layer::after_load()
{

   bound_halved_counts();

   bound_drawn_size();

   bound_names_font_size();

   bound_labels_font_sizes();

   name_connectors(&m_snakeData, m_straPConnectorNames, false);

   name_connectors(&m_snakeData, m_straRConnectorNames, true);

   name_connectors(&m_snakePower, m_straSConnectorNames, false);

}


// A half column or row is cut from a whole one: with halves set, a count below 1 would make
// the screen's side negative.
void boxes_layer::bound_halved_counts()
{

   auto bound = [this](int & iCount, int iHalfBits, const char * pszKey)
   {

      if ((m_iHalfColumns & iHalfBits) == 0 || iCount >= 1)
      {

         return;

      }

      if (auto pstraFindings = read_findings())
      {

         rebound_finding(*pstraFindings, pszKey, iCount, 1, iHalfBits == (e_half_first_column | e_half_last_column) ? "a half column needs a whole one" : "a half row needs a whole one");

      }

      iCount = 1;

   };

   bound(m_iColumns, e_half_first_column | e_half_last_column, "Columns");

   bound(m_iRows, e_half_first_row | e_half_last_row, "Rows");

}


int boxes_layer::names_font_size_limit() const
{

   return std::max({ m_iBoxWidth, m_iBoxHeight, bound_font_size(0) });

}


int boxes_layer::boxes_names_font_size() const
{

   return std::min(m_iBoxesNamesFontSize.bound(), names_font_size_limit());

}


void boxes_layer::bound_names_font_size()
{

   const int iLimit = names_font_size_limit();

   if (m_iBoxesNamesFontSize.m_iValue <= iLimit)
   {

      return;

   }

   if (auto pstraFindings = read_findings())
   {

      rebound_finding(*pstraFindings, "BoxesNamesFontSize", m_iBoxesNamesFontSize.m_iValue, iLimit, "a name is drawn no larger than its cabinet");

   }

   m_iBoxesNamesFontSize.m_iValue = iLimit;

}


int boxes_layer::labels_font_size_limit() const
{

   return std::max(pixel_size(m_iBoxHeight, get_effective_rows()), bound_font_size(0));

}


void boxes_layer::bound_labels_font_sizes()
{

   const int iLimit = labels_font_size_limit();

   for (auto [pfontsize, pszKey] : { std::pair{ &m_iLabelFontSize, "LabelFontSize" }, std::pair{ &m_iLayerNameFontSize, "LayerNameFontSize" } })
   {

      if (pfontsize->m_iValue <= iLimit)
      {

         continue;

      }

      if (auto pstraFindings = read_findings())
      {

         rebound_finding(*pstraFindings, pszKey, pfontsize->m_iValue, iLimit, "a label is drawn no larger than its screen is high");

      }

      pfontsize->m_iValue = iLimit;

   }

}


void boxes_layer::bound_drawn_size()
{

   const int iWidth = get_pixel_width();

   const int iHeight = get_pixel_height();

   if (iWidth < 1 || iHeight < 1 || ::image::image_context::is_acceptable_size(iWidth, iHeight))
   {

      return;

   }

   const int iColumns = m_iColumns;

   const int iRows = m_iRows;

   auto width = [this]() { return get_pixel_width(); };

   auto height = [this]() { return get_pixel_height(); };

   using ::image::image_context;

   fit_cabinets(m_iColumns, width, image_context::s_iMaxSide);

   fit_cabinets(m_iRows, height, std::min((long long) image_context::s_iMaxSide, image_context::s_iMaxPixels / get_pixel_width()));

   fit_cabinets(m_iColumns, width, image_context::s_iMaxPixels / get_pixel_height());

   auto pstraFindings = read_findings();

   if (!pstraFindings)
   {

      return;

   }

   ::string str;

   str.format("the screen of %d x %d pixels is larger than can be drawn;", iWidth, iHeight);

   if (m_iColumns != iColumns)
   {

      str.append_format(" Columns %d was set to %d", iColumns, m_iColumns);

   }

   if (m_iRows != iRows)
   {

      str.append_format("%s Rows %d was set to %d", m_iColumns != iColumns ? " and" : "", iRows, m_iRows);

   }

   pstraFindings->add(str + ".");

}


int boxes_layer::get_width()
{

   return get_pixel_width();

}


int boxes_layer::get_height()
{

   return get_pixel_height();

}


int boxes_layer::get_pixel_width()
{

   return pixel_size(m_iBoxWidth, get_effective_columns());

}


int boxes_layer::get_pixel_height()
{

   return pixel_size(m_iBoxHeight, get_effective_rows());

}


int boxes_layer::get_type()
{

   return e_layer_type_screen;

}


float boxes_layer::get_effective_columns() const
{

   bool bHalf = (m_iHalfColumns & (e_half_first_column | e_half_last_column)) != 0;

   return (float) m_iColumns - (bHalf ? 0.5f : 0.0f);

}


float boxes_layer::get_effective_rows() const
{

   bool bHalf = (m_iHalfColumns & (e_half_first_row | e_half_last_row)) != 0;

   return (float) m_iRows - (bHalf ? 0.5f : 0.0f);

}


long long boxes_layer::get_cabinet_count(bool bLessExcluded) const
{

   long long iCabinets = (long long) m_iColumns * m_iRows;

   if (bLessExcluded)
   {

      iCabinets -= m_setExcludeBoxes.get_count();

   }

   return std::max(0LL, iCabinets);

}


float boxes_layer::get_screen_weight() const
{

   float fCount = get_effective_rows() * get_effective_columns();

   for (auto uKey : m_setExcludeBoxes)
   {

      int iColumn = (int) (uKey >> 16);

      int iRow = (int) (uKey & 0xFFFF);

      if (iColumn >= m_iColumns || iRow >= m_iRows)
      {

         continue;

      }

      float f = 1.0f;

      if ((iColumn == 0 && (m_iHalfColumns & e_half_first_column)) || (iColumn == m_iColumns - 1 && (m_iHalfColumns & e_half_last_column)))
      {

         f = 0.5f;

      }

      if ((iRow == 0 && (m_iHalfColumns & e_half_first_row)) || (iRow == m_iRows - 1 && (m_iHalfColumns & e_half_last_row)))
      {

         f *= 0.5f;

      }

      fCount -= f;

   }

   return fCount * m_fWeightPerPanel;

}


::pointer < ::subparticle > boxes_layer::clone()
{

   auto pcopy = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

   pcopy->initialize(this);

   pcopy->m_pglobal = m_pglobal;

   pcopy->m_pproject = m_pproject;

   pcopy->copy_description(*this);

   for (auto & str : pcopy->m_straRConnectorNames)
   {

      std::printf("Target1 RConnectorName %s\n", str.c_str());

   }

   for (auto & str : m_straRConnectorNames)
   {

      std::printf("Source1 RConnectorName %s\n", str.c_str());

   }

   pcopy->name_connectors(&pcopy->m_snakeData, pcopy->m_straPConnectorNames, false);

   pcopy->name_connectors(&pcopy->m_snakeData, pcopy->m_straRConnectorNames, true);

   pcopy->name_connectors(&pcopy->m_snakePower, pcopy->m_straSConnectorNames, false);

   pcopy->m_iOffsetX = m_iOffsetX;

   pcopy->m_iOffsetY = m_iOffsetY;

   pcopy->m_fRotation = m_fRotation;

   pcopy->m_strName = m_strName;

   return pcopy;

}


void boxes_layer::on_initialize(long long iA, long long iB, long long iC)
{

   ::app_layer::on_initialize(iA, iB, iC);

   create_connector_lists();

}


bool boxes_layer::end_marker_edits()
{

   bool bEnded = false;

   for (auto plist : { m_pconnectorsP.m_p, m_pconnectorsR.m_p, m_pconnectorsS.m_p })
   {

      if (plist && plist->end_edit_all())
      {

         bEnded = true;

      }

   }

   return bEnded;

}


void boxes_layer::create_connector_lists()
{

   for (auto pplist : { &m_pconnectorsP, &m_pconnectorsR, &m_pconnectorsS })
   {

      if (!*pplist)
      {

         *pplist = ::pointer < ::connector_list >::initialize_new(this, new ::connector_list());

      }

   }

}


::pointer < ::connector > boxes_layer::get_connector(::snake * psnake, long long n, bool bSender, bool bReceiver)
{

   if (n < 1)
   {

      return {};

   }

   // A layer made without a context has had no initialisation to make its lists.
   create_connector_lists();

   if (!psnake->m_bPower)
   {

      if (bReceiver)
      {

         return ensure_connector(m_pconnectorsR, m_straRConnectorNames, n, true, psnake);

      }

      if (bSender)
      {

         return ensure_connector(m_pconnectorsP, m_straPConnectorNames, n, false, psnake);

      }

      return {};

   }

   if (bSender)
   {

      return ensure_connector(m_pconnectorsS, m_straSConnectorNames, n, false, psnake);

   }

   return {};

}


::pointer < ::connector > boxes_layer::ensure_connector(::connector_list * plist, const ::string_array & straNames, long long n, bool bReceiver, ::snake * psnake)
{

   auto & itema = *plist;

   if (n <= itema.get_count())
   {

      ::pointer < ::connector > pconnector = itema[n - 1];

      if (pconnector)
      {

         pconnector->m_iNumber = n;

         pconnector->m_bSecondKind = bReceiver ? 1 : 0;

         return pconnector;

      }

   }

   auto pconnector = ::pointer < ::connector >::initialize_new(this, new ::connector(psnake));

   pconnector->m_iNumber = n;

   pconnector->m_bSecondKind = bReceiver ? 1 : 0;

   if (itema.get_count() < n)
   {

      itema.set_size(n);

   }

   itema[n - 1] = pconnector;

   if (n <= straNames.get_count())
   {

      pconnector->name = straNames[n - 1];

   }

   return pconnector;

}


void boxes_layer::name_connectors(::snake * psnake, const ::string_array & straNames, bool bReceiver)
{

   for (::collection::index i = 1; i <= straNames.get_count(); i++)
   {

      auto pconnector = get_connector(psnake, i, !bReceiver, bReceiver);

      if (pconnector)
      {

         pconnector->name = straNames[i - 1];

      }

   }

}


void boxes_layer::collect_connector_names(::string_array & straNames, ::connector_list * plist)
{

   straNames.clear();

   for (auto & pitem : *plist)
   {

      ::pointer < ::connector > pconnector = pitem;

      straNames.add(pconnector ? pconnector->name : ::string());

   }

}


::pointer < ::connector > boxes_layer::connector_at(const ::point_type < float > & point, ::nanoui::in_place_edit_mapper * pmapper)
{

   // The frame build grows the lists and places the markers while the pointer moves.
   synchronous_lock lock(frame_mutex());

   lock.lock();

   create_connector_lists();

   ::connector_list * plista[3] = {};

   int iCount = 0;

   if (m_bDrawSnake)
   {

      plista[iCount++] = m_pconnectorsR;

      plista[iCount++] = m_pconnectorsP;

   }

   if (m_bDrawPowerSnake)
   {

      plista[iCount++] = m_pconnectorsS;

   }

   for (int i = 0; i < iCount; i++)
   {

      ::pointer < ::connector > pconnector = plista[i]->item_at(point, pmapper);

      if (pconnector)
      {

         return pconnector;

      }

   }

   return {};

}
