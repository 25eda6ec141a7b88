#include "veru/write_text/font_enumeration.h"

#include "veru/exception/interface_only.h"
#include "veru/handler/topic.h"
#include "veru/synchronization/happening.h"
#include "veru/task/time.h"
#include "veru/write_text/font_topic.h"
#include "veru/write_text/fonts.h"

#include <cstring>
#include <utility>
#include <vector>


namespace write_text
{


   font_enumeration::font_enumeration() :
      m_phappeningComplete(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening()))
   {

   }


   font_enumeration::~font_enumeration() = default;


   void font_enumeration::prepare_font_name(::string &)
   {

   }


   bool font_enumeration::on_enumerate_fonts(::write_text::font_enumeration_item_array &)
   {

      throw ::interface_only();

   }


   void font_enumeration::enumerate_into(::write_text::font_enumeration_item_array & itema)
   {

      m_phappeningComplete->reset_happening();

      // The done event stays reset when the back-end fails, as a reader of a failed run
      // has nothing to take; the caller signals it once the run's list is published.
      on_enumerate_fonts(itema);

      sort_items(itema);

   }


   void font_enumeration::enumerate()
   {

      // The run appends to what is published, in a list of its own, and publishes the result.
      auto pitemaRun = ::pointer < ::write_text::font_enumeration_item_array >::adopt(new ::write_text::font_enumeration_item_array());

      {

         std::lock_guard lock(m_mutexList);

         if (m_pitema)
         {

            pitemaRun->append(*m_pitema);

         }

      }

      enumerate_into(*pitemaRun);

      {

         std::lock_guard lock(m_mutexList);

         m_pitema = pitemaRun;

      }

      // A reader that waited for the run finds its list.
      m_phappeningComplete->set_happening();

   }


   void font_enumeration::sort()
   {

      std::lock_guard lock(m_mutexList);

      if (m_pitema)
      {

         sort_items(*m_pitema);

      }

   }


   bool font_enumeration::name_orders_before(const ::string & str1, const ::string & str2)
   {

      const auto c1 = str1.length();

      const auto c2 = str2.length();

      const int i = std::memcmp(str1.begin(), str2.begin(), (size_t) (c1 < c2 ? c1 : c2));

      if (i != 0)
      {

         return i < 0;

      }

      return c1 < c2;

   }


   void font_enumeration::sort_items(::write_text::font_enumeration_item_array & itema)
   {

      if (itema.get_count() < 2)
      {

         return;

      }

      auto less = [&](long long i, long long j)
      {
         return name_orders_before(itema[i]->m_strName, itema[j]->m_strName);
      };

      auto swap = [&](long long i, long long j)
      {
         std::swap(itema[i], itema[j]);
      };

      // Iterative: deep ranges never exhaust the thread's stack.
      std::vector < std::pair < long long, long long > > stack;

      stack.push_back({ 0, itema.get_count() - 1 });

      while (!stack.empty())
      {

         auto [iLow, iHigh] = stack.back();

         stack.pop_back();

         long long iPivot = iLow;

         long long i = iLow;

         long long j = iHigh;

         while (i < j)
         {

            while (j > iPivot && !less(j, iPivot))
            {

               j--;

            }

            if (j > iPivot)
            {

               swap(j, iPivot);

               iPivot = j;

            }

            while (i < iPivot && !less(iPivot, i))
            {

               i++;

            }

            if (i < iPivot)
            {

               swap(i, iPivot);

               iPivot = i;

            }

         }

         if (iPivot - 1 > iLow)
         {

            stack.push_back({ iLow, iPivot - 1 });

         }

         if (iHigh > iPivot + 1)
         {

            stack.push_back({ iPivot + 1, iHigh });

         }

      }

   }


   bool font_enumeration::name_equals_ci(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2)
   {

      const auto c = scopedstr1.length();

      if (c != scopedstr2.length())
      {

         return false;

      }

      auto p1 = scopedstr1.begin();

      auto p2 = scopedstr2.begin();

      for (long long i = 0; i < c; i++)
      {

         auto ch1 = (unsigned char) p1[i];

         auto ch2 = (unsigned char) p2[i];

         if (ch1 >= 'A' && ch1 <= 'Z') ch1 = (unsigned char) (ch1 - 'A' + 'a');

         if (ch2 >= 'A' && ch2 <= 'Z') ch2 = (unsigned char) (ch2 - 'A' + 'a');

         if (ch1 != ch2)
         {

            return false;

         }

      }

      return true;

   }


   ::string font_enumeration::font_file_path(const ::string & strFamily, int iWeight, bool bItalic)
   {

      // A wait that ends by its time-out goes on with what the table holds.
      m_phappeningComplete->_timed_wait({ 30, 0 });

      ::string strKey(strFamily);

      strKey.make_lower();

      std::lock_guard < std::recursive_mutex > lock(m_mutexList);

      // Found without inserting: asking for a family or style nobody registered adds nothing.
      auto pnodeFamily = m_mapFontFile.find_node(strKey);

      auto pnodeFile = pnodeFamily ? pnodeFamily->m_value.find_node(iWeight * 10 + (bItalic ? 1 : 0)) : nullptr;

      return pnodeFile ? pnodeFile->m_value : ::string();

   }


   bool font_enumeration::has_font_name(const ::scoped_string & scopedstrName)
   {

      std::lock_guard lock(m_mutexList);

      if (!m_pitema)
      {

         return false;

      }

      for (auto & pitem : *m_pitema)
      {

         if (name_equals_ci(pitem->m_strName, scopedstrName))
         {

            return true;

         }

      }

      return false;

   }


   double font_enumeration::match_score(const ::string & strItem, const ::scoped_string & scopedstrName)
   {

      if (m_pfonts)
      {

         return m_pfonts->get_font_name_match_score(strItem, scopedstrName);

      }

      return ::write_text::fonts::font_name_match_score(strItem, scopedstrName);

   }


   ::string font_enumeration::default_font_name()
   {

      ::string str;

      if (m_pfonts)
      {

         return m_pfonts->get_default_font_name(str);

      }

      return ::write_text::fonts::default_font_name();

   }


   ::pointer < ::write_text::font_enumeration_item > font_enumeration::find_best_match(const ::scoped_string & scopedstrName)
   {

      std::lock_guard lock(m_mutexList);

      if (!m_pitema || m_pitema->is_empty())
      {

         update();

      }

      ::pointer < ::write_text::font_enumeration_item > pitemBest;

      double dBest = 0.2;

      for (auto & pitem : *m_pitema)
      {

         const double dScore = match_score(pitem->m_strName, scopedstrName);

         if (dScore > dBest)
         {

            pitemBest = pitem;

            dBest = dScore;

         }

         if (dBest >= 1.0)
         {

            break;

         }

      }

      return pitemBest;

   }


   ::string & font_enumeration::resolve_font_name(::string & strResolved, const ::scoped_string & scopedstrName)
   {

      auto pitem = find_best_match(scopedstrName);

      strResolved = pitem ? pitem->m_strName : default_font_name();

      return strResolved;

   }


   void font_enumeration::run_update(::topic * ptopic)
   {

      m_bUpdating = true;

      auto pitemaFresh = ::pointer < ::write_text::font_enumeration_item_array >::adopt(new ::write_text::font_enumeration_item_array());

      enumerate_into(*pitemaFresh);

      publish_update(pitemaFresh, ptopic);

      m_phappeningComplete->set_happening();

   }


   void font_enumeration::publish_update(const ::pointer < ::write_text::font_enumeration_item_array > & pitemaFresh, ::topic * ptopic)
   {

      std::lock_guard lock(m_mutexList);

      if (ptopic && m_pitema && m_pitema->get_count() == pitemaFresh->get_count())
      {

         bool bSame = true;

         for (long long i = 0; i < pitemaFresh->get_count(); i++)
         {

            if ((*m_pitema)[i].get() != (*pitemaFresh)[i].get())
            {

               bSame = false;

               break;

            }

         }

         if (bSame)
         {

            m_bUpdating = false;

            ptopic->m_atom = ::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_unchanged);

            return;

         }

      }

      m_pitema = pitemaFresh;

      m_iUpdateSerial++;

      m_bUpdating = false;

      if (ptopic)
      {

         ptopic->m_iTopicWord |= ::write_text::e_topic_word_font_list_published;

      }

   }


   void font_enumeration::update()
   {

      run_update(nullptr);

   }


   void font_enumeration::handle_update(::topic * ptopic, ::handler_context *)
   {

      run_update(ptopic);

   }


   void font_enumeration::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (!ptopic || ptopic->m_atom.m_etype != ::write_text::e_atom_font_id)
      {

         return;

      }

      const auto iId = ptopic->m_atom.m_iId;

      if (iId == ::write_text::id_font_enumeration)
      {

         handle_update(ptopic, phandlercontext);

         return;

      }

      if (iId != ::write_text::id_font_list_changed)
      {

         return;

      }

      // The id fired below may come back here when this enumeration listens to the
      // system's manager: it is passed on once and never to itself.
      bool bExpected = false;

      if (!m_bFiringFontListChanged.compare_exchange_strong(bExpected, true))
      {

         return;

      }

      try
      {

         if (m_pmanagerSystem)
         {

            m_pmanagerSystem->signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed));

         }

      }
      catch (...)
      {

         m_bFiringFontListChanged = false;

         throw;

      }

      m_bFiringFontListChanged = false;

      update();

      ptopic->m_iTopicWord |= ::write_text::e_topic_word_font_list_published;

   }


} // namespace write_text
