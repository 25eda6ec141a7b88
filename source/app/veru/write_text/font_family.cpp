#include "veru/write_text/font_family.h"
#include "veru/platform/node.h"


namespace write_text
{


   font_family::font_family(const ::scoped_string & scopedstrName) :
      m_strFamilyName(scopedstrName)
   {

   }


   font_family::font_family(int iStockKind) :
      m_iKind(iStockKind)
   {

   }


   font_family::~font_family() = default;


   ::string font_family::name() const
   {

      if (m_iKind == e_kind_named)
      {

         return m_strFamilyName;

      }

      auto pnode = ::platform::system_node();

      return pnode ? pnode->font_name(m_iKind) : ::string();

   }


   ::pointer < ::subparticle > font_family::clone()
   {

      auto pfamily = ::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(m_iKind));

      pfamily->m_strFamilyName = m_strFamilyName;

      return pfamily;

   }


} // namespace write_text
