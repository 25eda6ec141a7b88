#pragma once


#include "veru/collection/pair_map.h"
#include "veru/color/color.h"
#include "veru/department/department.h"
#include "veru/status/status.h"
#include "veru/string/string.h"


class LiteHTMLEntityResolver;
class payload;
namespace file { class path; }


namespace html
{


   // Status of a colour-table entry whose word is 0x80000000 plus a system-colour index.
   constexpr long long SYSTEM_COLOR_STATUS = 9;


   // The HTML department: the named colours (CSS keywords and system-colour names, exact
   // case), the character-entity resolver, and telling HTML documents by content or name.
   class html :
      public ::veru::department
   {
   public:


      ::color::color m_colorDefault;
      unsigned short m_ushReserved = 0;
      ::pair_map < ::string, ::status < ::color::color > > m_mapcolor;
      ::pointer < ::LiteHTMLEntityResolver > m_pentityresolver;


      html();
      ~html() override;


      virtual void html_operation_1();
      virtual void html_operation_2();
      virtual void html_operation_3();
      virtual void html_operation_4();
      virtual void html_operation_5();
      virtual void html_operation_6();
      virtual void html_operation_7();
      virtual void html_operation_8();
      virtual void html_operation_9();
      virtual void html_operation_10();
      virtual void html_operation_11();
      // "<html" within the first 2,048 bytes (blanks around them trimmed, letter case ignored)
      // keeps the text; otherwise the text is emptied and the source's path, ending ".html",
      // ".htm" or ".xhtml" (any case), decides; a path that does not is emptied too.
      virtual bool is_html(::string & str, ::file::path & path, long long iUnused, const ::payload & payloadSource);


      void initialize(::particle * pparticle) override;


   protected:


      void add_colors();


   };


} // namespace html
