#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/signal/manager.h"
#include "veru/string_array/path_array.h"
#include "veru/write_text/font_enumeration_item.h"

#include <atomic>
#include <mutex>


class manual_reset_happening;


namespace write_text
{


   class fonts;


   using font_enumeration_item_array = ::pointer_array < ::write_text::font_enumeration_item >;


   // The installed font families, sorted by name and published as a whole: a run fills a
   // list of its own, which replaces the published one under the lock the readers take.
   class font_enumeration :
      virtual public ::manager
   {
   public:


      static constexpr unsigned char e_font_type_raster = 1;
      static constexpr unsigned char e_font_type_truetype = 2;
      static constexpr unsigned char e_font_type_other = 4;


      unsigned char m_uchFontType = e_font_type_raster | e_font_type_truetype | e_font_type_other;
      int m_iUpdateSerial = -1;
      // The published list; the back-end fills the run's list (the argument of on_enumerate_fonts).
      ::pointer < ::write_text::font_enumeration_item_array > m_pitema;
      bool m_bUpdating = true;
      ::pointer < ::manual_reset_happening > m_phappeningComplete;
      // Where the department and the system's manager are; either may be missing.
      ::write_text::fonts * m_pfonts = nullptr;
      ::manager * m_pmanagerSystem = nullptr;
      std::recursive_mutex m_mutexList;
      // Font file paths by lower-case family name, then weight x 10 + italic; under m_mutexList.
      // The Windows back-end lists families without their files, so it registers none here.
      ::pair_map < ::string, ::pair_map < int, ::string > > m_mapFontFile;
      // Set while this enumeration fires the font-change id itself, so it is not re-entered.
      std::atomic < bool > m_bFiringFontListChanged{ false };
      // Font files still being loaded, under m_mutexList; a font list shows them instead of samples.
      ::file::path_array m_pathaLoading;


      font_enumeration();
      ~font_enumeration() override;


      virtual void prepare_font_name(::string & strName);
      virtual void handle_update(::topic * ptopic, ::handler_context * phandlercontext);
      virtual void update();
      virtual void enumerate();
      virtual void sort();
      // The platform's listing appended to the list it is given; interface_only here.
      virtual bool on_enumerate_fonts(::write_text::font_enumeration_item_array & itema);
      virtual ::pointer < ::write_text::font_enumeration_item > find_best_match(const ::scoped_string & scopedstrName);
      virtual ::string & resolve_font_name(::string & strResolved, const ::scoped_string & scopedstrName);
      virtual bool has_font_name(const ::scoped_string & scopedstrName);
      // After the running enumeration is done (30 s at most): the registered file, or "".
      virtual ::string font_file_path(const ::string & strFamily, int iWeight, bool bItalic);


      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;


      // One run into the list: reset the done event, list, sort; the caller publishes, then signals.
      void enumerate_into(::write_text::font_enumeration_item_array & itema);
      static void sort_items(::write_text::font_enumeration_item_array & itema);
      // Bytewise order; a name orders before the longer names it begins.
      static bool name_orders_before(const ::string & str1, const ::string & str2);
      // ASCII letters folded, equal lengths required.
      static bool name_equals_ci(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2);


   protected:


      // Fills a fresh list; publishes it unless nothing changed and the topic asks to know.
      void run_update(::topic * ptopic);
      void publish_update(const ::pointer < ::write_text::font_enumeration_item_array > & pitemaFresh, ::topic * ptopic);
      double match_score(const ::string & strItem, const ::scoped_string & scopedstrName);
      ::string default_font_name();


   };


} // namespace write_text
