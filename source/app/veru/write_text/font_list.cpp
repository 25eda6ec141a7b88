#include "veru/write_text/font_list.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/parallel/fork_count.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/signal/signal.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_family.h"
#include "veru/write_text/font_list_data.h"
#include "veru/write_text/font_list_item.h"
#include "veru/write_text/font_topic.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/write_text.h"


namespace write_text
{


   namespace
   {


      constexpr unsigned int g_uaFontListColor[font_list::s_iColorCount] =
      {
         0x00000000, 0x8098C880, 0x80505050,
         0x00000000, 0x7FFFFFFF, 0x7FE6E6E6,
         0xFF505050, 0xFF2D2D2D, 0xFFFFFFFF,
         0xFFD2D2D2, 0x80282828, 0x80505050,
      };


      bool has_positive_area(const ::size_type < double > & size)
      {

         return size.cx > 0.0 && size.cy > 0.0 && size.cx * size.cy > 0.0;

      }


      bool has_positive_whole_area(const ::size_type < double > & size)
      {

         const auto cx = (long long) size.cx;

         const auto cy = (long long) size.cy;

         return cx > 0 && cy > 0 && cx * cy > 0;

      }


      ::pointer < ::write_text::font_enumeration > enumeration_of_key(const ::string & strKey)
      {

         auto pdraw2d = ::draw2d::draw2d::current();

         auto pwritetext = pdraw2d ? pdraw2d->get_write_text() : nullptr;

         auto pfonts = pwritetext ? pwritetext->get_fonts() : nullptr;

         if (!pfonts)
         {

            return nullptr;

         }

         return pfonts->get_font_enumeration(strKey.is_empty() ? ::string("system") : strKey);

      }


   } // namespace


   font_list::font_list()
   {

      for (int i = 0; i < s_iColorCount; i++)
      {

         m_uaColor[i] = g_uaFontListColor[i];

      }

   }


   font_list::~font_list() = default;


   int font_list::base_size(int iMode, int iClientHeight)
   {

      if (iMode == e_mode_single_column)
      {

         return 18;

      }

      const int h = iClientHeight < 250 ? 250 : iClientHeight;

      return ((h + 250) / 200) * 20;

   }


   ::comparable_array < int > font_list::state_sizes(int iMode, int iBaseSize)
   {

      ::comparable_array < int > ia;

      if (iMode == e_mode_single_column)
      {

         ia.add(iBaseSize);

         return ia;

      }

      ia.add(iBaseSize * 16 / 40);

      ia.add(iBaseSize * 24 / 40);

      ia.add(iBaseSize * 32 / 40);

      return ia;

   }


   ::color::color font_list::table_color(unsigned int u)
   {

      return { (unsigned char) u, (unsigned char) (u >> 8), (unsigned char) (u >> 16), (unsigned char) (u >> 24) };

   }


   ::color::color font_list::background_color(int iState) const
   {

      return table_color(m_uaColor[(m_bDark ? 3 : 0) + iState]);

   }


   ::color::color font_list::text_color(int iState) const
   {

      return table_color(m_uaColor[(m_bDark ? 9 : 6) + iState]);

   }


   ::write_text::font_list_item * font_list::item_at(::collection::index i)
   {

      std::lock_guard lock(m_mutexFontList);

      return m_pdata ? dynamic_cast < ::write_text::font_list_item * >(m_pdata->entry(i)) : nullptr;

   }


   void font_list::initialize(::particle * pparticle)
   {

      ::manager::initialize(pparticle);

      // The list raises these on itself and handles them as they arrive.
      for (auto iId : { id_font_list_appearance, id_font_list_layout, id_font_list_redraw_owner })
      {

         get_signal_default(::atom(::write_text::e_atom_font_id, iId))->add_subscriber(this);

      }

      if (auto pmanager = dynamic_cast < ::manager * >(::platform::current_system()))
      {

         pmanager->get_signal_default(::atom(::write_text::e_atom_font_id, id_font_list_appearance))->add_subscriber(this);

      }

      signal_self(id_font_list_appearance);

   }


   void font_list::signal_self(long long iId)
   {

      signal_default(::atom(::write_text::e_atom_font_id, iId));

   }


   void font_list::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (!ptopic || ptopic->m_atom.m_etype < 0 || ptopic->m_atom.m_etype >= 256)
      {

         return;

      }

      switch (ptopic->m_atom.m_iId)
      {
      case id_font_list_enumeration:
         if (auto pdraw2d = ::draw2d::draw2d::current())
         {
            pdraw2d->get_write_text()->handle_topic(ptopic, phandlercontext);
         }
         break;
      case id_font_list_update_extents:
         update_extents();
         break;
      case id_font_list_layout:
         layout();
         break;
      case id_font_list_relayout_owner:
         ask_owner_to_redraw(true);
         break;
      case id_font_list_redraw_owner:
         ask_owner_to_redraw(false);
         break;
      case id_font_list_appearance:
      case id_font_list_background:
         if (auto psystem = ::platform::current_system())
         {
            m_bDark = psystem->dark_mode();
         }
         break;
      default:
         break;
      }

   }


   void font_list::ask_owner_to_redraw(bool bLayout)
   {

      auto puserinteraction = m_puserinteractionOwner;

      if (!puserinteraction)
      {

         return;

      }

      if (bLayout)
      {

         puserinteraction->set_need_layout(false);

      }

      puserinteraction->set_need_redraw({}, {});

      puserinteraction->post_redraw(true);

   }


   bool font_list::is_enumerating()
   {

      ::pointer < ::write_text::font_enumeration > penumeration;

      {

         std::lock_guard lock(m_mutexFontList);

         penumeration = m_penumeration;

      }

      if (!penumeration || penumeration->m_bUpdating)
      {

         return true;

      }

      return m_bBusy;

   }


   void font_list::set_list_mode(int iMode)
   {

      bool bChanged;

      {

         std::lock_guard lock(m_mutexFontList);

         bChanged = m_iMode != iMode;

         m_iMode = iMode;

      }

      // Sizes built for the other mode have the wrong count of boxes: they are built again.
      if (bChanged && m_pdata)
      {

         defer_update_extents();

      }

      ask_owner_to_redraw(true);

   }


   int font_list::get_list_mode()
   {

      return m_iMode;

   }


   void font_list::set_enumeration_key(const ::string & strKey)
   {

      m_strEnumerationKey = strKey;

   }


   void font_list::refresh()
   {

      update_extents();

   }


   void font_list::set_client_rectangle(const ::rectangle_type < int > & rectangle)
   {

      ::rectangle_type < int > rectangleOld;

      {

         std::lock_guard lock(m_mutexFontList);

         if (rectangle == m_rectangleClient)
         {

            return;

         }

         rectangleOld = m_rectangleClient;

         m_rectangleClient = rectangle;

      }

      if (rectangleOld.width() == rectangle.width() && rectangleOld.height() == rectangle.height())
      {

         return;

      }

      defer_update_extents();

   }


   void font_list::defer_update_extents()
   {

      ::pointer < ::write_text::font_list > plist(this);

      ::pointer < ::task > ptask;

      branch(::procedure_of([plist]() { plist->update_extents(); }), ptask);

   }


   void font_list::update_extents()
   {

      ::pointer < ::write_text::font_list_data > pdata;

      {

         std::lock_guard lock(m_mutexFontList);

         pdata = m_pdata;

      }

      ::pointer < ::write_text::font_enumeration > penumeration(enumeration_of_key(m_strEnumerationKey));

      if (!penumeration || !penumeration->m_phappeningComplete->_timed_wait({ 30, 0 }))
      {

         return;

      }

      std::unique_lock lock(m_mutexFontList);

      m_penumeration = penumeration;

      {

         std::lock_guard lockEnumeration(penumeration->m_mutexList);

         m_pfamilya = penumeration->m_pitema;

      }

      if (!m_pfamilya)
      {

         return;

      }

      const int iMode = m_iMode;

      const auto rectangleClient = m_rectangleClient;

      if (iMode != e_mode_single_column && rectangleClient.is_empty())
      {

         return;

      }

      const int iBaseSize = base_size(iMode, rectangleClient.height());

      const auto iaStateSize = state_sizes(iMode, iBaseSize);

      const long long iCounter = penumeration->m_iUpdateSerial;

      if (pdata && pdata->m_iEnumerationCounter == iCounter)
      {

         // Data built for the other mode has another count of sizes: it is built again.
         const bool bSameMode = pdata->m_iaStateSize.get_count() == iaStateSize.get_count();

         if (bSameMode && (iMode == e_mode_single_column || pdata->m_rectangleBuild == rectangleClient || pdata->m_iBaseSize == iBaseSize))
         {

            lock.unlock();

            signal_self(id_font_list_layout);

            return;

         }

         if (pdata->m_iaStateSize == iaStateSize)
         {

            lock.unlock();

            signal_self(id_font_list_layout);

            return;

         }

      }

      if (pdata)
      {

         merge_data(pdata);

         pdata->m_rectangleBuild = rectangleClient;

         pdata->m_iEnumerationCounter = iCounter;

      }
      else
      {

         pdata = ::pointer < ::write_text::font_list_data >::adopt(new ::write_text::font_list_data());

         pdata->initialize(this);

         pdata->m_iGeneration = 0;

         m_pdata = pdata;

         pdata->extend_entries(m_pfamilya->get_count());

      }

      pdata->m_iBaseSize = iBaseSize;

      pdata->m_iaStateSize = iaStateSize;

      lock.unlock();

      start_passes(pdata);

   }


   void font_list::merge_data(::write_text::font_list_data * pdata)
   {

      std::lock_guard lock(m_mutexFontList);

      for (::collection::index i = 0; i < pdata->entry_count();)
      {

         auto pitem = dynamic_cast < ::write_text::font_list_item * >(pdata->entry(i));

         if (pitem && !pitem->m_strName.is_empty() && !m_penumeration->has_font_name(pitem->m_strName))
         {

            pdata->erase_entry(i);

            continue;

         }

         i++;

      }

      auto & familya = *m_pfamilya;

      for (::collection::index j = 0; j < familya.get_count() && j < pdata->entry_count(); j++)
      {

         auto pitem = dynamic_cast < ::write_text::font_list_item * >(pdata->entry(j));

         if (pitem && !pitem->m_strName.is_empty() && pitem->m_strName != familya[j]->m_strName)
         {

            pdata->insert_empty_entry(j);

         }

      }

      // Families appended after the last entry would otherwise never get an entry.
      pdata->extend_entries(familya.get_count());

      pdata->m_iGeneration++;

   }


   void font_list::start_passes(const ::pointer < ::write_text::font_list_data > & pdata)
   {

      ::pointer < ::write_text::font_list > plist(this);

      const long long iCount = pdata->entry_count();

      auto functionFirst = ::callable_function_of < void(long long, long long, long long, long long) >::make([plist, pdata](long long, long long iStart, long long iEnd, long long iStep)
      {
         plist->first_pass(pdata, iStart, iEnd, iStep);
      });

      auto functionSecond = ::callable_function_of < void(long long, long long, long long, long long) >::make([plist, pdata](long long, long long iStart, long long iEnd, long long iStep)
      {
         plist->second_pass(pdata, iStart, iEnd, iStep);
      });

      auto procedureLayout = ::procedure_of([plist]() { plist->layout(); });

      auto procedureSecond = ::procedure_of([plist, iCount, functionSecond, procedureLayout]()
      {
         ::parallelization::fork_count(plist.get(), 0, iCount, functionSecond, procedureLayout);
      });

      ::parallelization::fork_count(this, 0, iCount, functionFirst, procedureSecond);

   }


   ::pointer < ::draw2d::graphics > font_list::create_measuring_graphics(::user::interaction * puserinteractionHost)
   {

      auto pdraw2d = ::draw2d::draw2d::current();

      if (!pdraw2d)
      {

         return nullptr;

      }

      return pdraw2d->create_memory_context(puserinteractionHost ? (::particle *) puserinteractionHost : (::particle *) this);

   }


   void font_list::first_pass(const ::pointer < ::write_text::font_list_data > & pdata, long long iStart, long long, long long iStep)
   {

      auto puserinteractionHost = m_puserinteractionMeasuring ? m_puserinteractionMeasuring : m_puserinteractionOwner;

      auto pgraphics = create_measuring_graphics(puserinteractionHost);

      for (long long i = iStart; ; i += iStep)
      {

         const long long iGeneration = pdata->m_iGeneration;

         ::pointer < ::write_text::font_list_item > pitem;

         ::pointer < ::write_text::font_enumeration_item > pfamily;

         int iMode;

         {

            std::lock_guard lock(m_mutexFontList);

            if (i >= pdata->entry_count() || iGeneration != pdata->m_iGeneration || !m_pfamilya || i >= m_pfamilya->get_count())
            {

               return;

            }

            pitem = dynamic_cast < ::write_text::font_list_item * >(pdata->entry(i));

            pfamily = (*m_pfamilya)[i];

            iMode = m_iMode;

         }

         if (!pfamily)
         {

            continue;

         }

         if (pitem && !pitem->m_strFontName.is_empty())
         {

            if (iMode == e_mode_wide)
            {

               update_box_extent(pdata, pitem, pgraphics, 0);

            }

         }
         else
         {

            pitem = ::pointer < ::write_text::font_list_item >::adopt(new ::write_text::font_list_item());

            pitem->m_iItem = i;

            pitem->m_strName = pfamily->m_strName;

            pitem->m_strFontName = pfamily->m_strName;

            pitem->m_strSecondName = pfamily->m_strSecondName;

            if (auto pnode = pfamily->m_mapFileName.find_node(0))
            {

               pitem->m_pathFontFile = pnode->m_value;

            }

            pitem->m_echaracterseta = pfamily->m_echaracterseta;

            update_box_extent(pdata, pitem, pgraphics, 0);

         }

         std::lock_guard lock(m_mutexFontList);

         if (iGeneration != pdata->m_iGeneration)
         {

            return;

         }

         pdata->set_item_at(i, pitem);

      }

   }


   void font_list::second_pass(const ::pointer < ::write_text::font_list_data > & pdata, long long iStart, long long iEnd, long long iStep)
   {

      const long long iGeneration = pdata->m_iGeneration;

      ::pointer < ::draw2d::graphics > pgraphics;

      for (long long i = iStart; i < iEnd; i += iStep)
      {

         auto ptask = ::current_task();

         if (ptask && !ptask->task_get_run())
         {

            return;

         }

         ::pointer < ::write_text::font_list_item > pitem;

         long long iBoxCount;

         {

            // Counted under the lock: a merge may drop the entry as soon as the lock is let go.
            std::lock_guard lock(m_mutexFontList);

            pitem = dynamic_cast < ::write_text::font_list_item * >(pdata->entry(i));

            iBoxCount = pdata->m_iaStateSize.get_count();

         }

         if (!pitem)
         {

            continue;

         }

         for (long long iBox = 1; iBox < iBoxCount; iBox++)
         {

            if (iGeneration != pdata->m_iGeneration)
            {

               return;

            }

            update_box_extent(pdata, pitem, pgraphics, iBox);

         }

      }

   }


   ::string font_list::box_zero_text(::write_text::font_list_item * pitem, ::write_text::font * pfont, ::draw2d::graphics * pgraphics, ::size_type < double > & size)
   {

      const ::string strSample = m_strSampleText;

      ::string strText = strSample;

      if (strText.is_empty() || (pfont->character_set() != e_character_set_ansi && pfont->character_set() != e_character_set_default))
      {

         auto pnode = ::platform::system_node();

         strText = pnode ? pnode->character_set_sample_text(pfont->m_echaracterset) : ::string();

         if (strText.is_empty())
         {

            strText = pitem->m_strName;

         }

      }

      size = strText.is_empty() ? ::size_type < double >{} : pgraphics->get_text_extent(strText);

      if (strText.is_empty() || has_positive_area(size))
      {

         return strText;

      }

      pfont->character_set();

      for (auto & strCandidate : { strSample, pitem->m_strName })
      {

         if (strCandidate.is_empty())
         {

            continue;

         }

         const auto sizeCandidate = pgraphics->get_text_extent(strCandidate);

         if (has_positive_whole_area(sizeCandidate))
         {

            size = sizeCandidate;

            return strCandidate;

         }

      }

      return strText;

   }


   void font_list::update_box_extent(::write_text::font_list_data * pdata, ::write_text::font_list_item * pitem, ::pointer < ::draw2d::graphics > & pgraphics, long long iBox)
   {

      auto & box = pitem->m_boxa[iBox];

      ::pointer < ::write_text::font > pfontBoxZero;

      int iSize;

      {

         // A new merge may give the data new sizes meanwhile: they are read under the lock.
         std::lock_guard lock(m_mutexFontList);

         // Data built in single-column mode has no size for the enlarged boxes.
         if (box.is_layout_ok() || !pdata->has_state_size(iBox))
         {

            return;

         }

         iSize = pdata->state_size(iBox);

         pfontBoxZero = pitem->m_boxa[0].m_pfont;

      }

      const ::string strName = pitem->m_strName;

      ::pointer < ::write_text::font > pfont;

      ::factory::__øconstruct(this, factory_map(), pfont);

      if (::write_text::font_enumeration::name_equals_ci(strName, "GOUDY STOUT"))
      {

         trace_information_format("test05");

      }

      pfont->create_font(::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(strName)), (double) iSize, e_unit_pixel, 400, false, false, false);

      pfont->m_dFontWidth = 1.0;

      pfont->m_strFilePath = pitem->m_pathFontFile;

      pfont->m_echaracterseta = pitem->m_echaracterseta;

      if (!pgraphics)
      {

         pgraphics = create_measuring_graphics(m_puserinteractionOwner);

         if (!pgraphics)
         {

            return;

         }

      }

      pgraphics->set_font(pfont);

      ::size_type < double > size;

      ::string strText;

      if (iBox == 0)
      {

         strText = box_zero_text(pitem, pfont, pgraphics, size);

      }
      else
      {

         if (pfontBoxZero)
         {

            pfont->m_echaracterset = pfontBoxZero->m_echaracterset;

         }

         size = pgraphics->get_text_extent(pitem->m_strSample);

      }

      const ::size_type < int > sizeBox{ (int) (m_rectangleMargin.left + m_rectangleMargin.right + size.cx), (int) (m_rectangleMargin.top + m_rectangleMargin.bottom + size.cy) };

      std::lock_guard lock(m_mutexFontList);

      if (iBox == 0)
      {

         pitem->m_strSample = strText;

      }

      box.m_pfont = pfont;

      box.m_sizeImage = sizeBox;

      box.m_uchState = (unsigned char) ((box.m_uchState & ~::write_text::font_list_box::e_state_image_ok) | ::write_text::font_list_box::e_state_layout_ok);

      if ((double) m_sizeTotal.cx < (double) sizeBox.cx)
      {

         m_sizeTotal.cx = sizeBox.cx;

      }

   }


} // namespace write_text
