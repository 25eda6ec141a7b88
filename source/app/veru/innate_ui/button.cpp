#include "veru/innate_ui/button.h"

#include "veru/exception/exception.h"


namespace innate_ui
{


   button::button() = default;


   button::~button() = default;


   void button::set_click_procedure(const ::function < void() > & procedure)
   {

      if (!procedure.is_set())
      {

         throw ::exception(::error_bad_argument, "innate_ui::button::set_click_procedure: no procedure");

      }

      m_procedureClick = procedure;

   }


   void button::on_click()
   {

      if (!m_procedureClick.is_set())
      {

         return;

      }

      m_procedureClick();

   }


} // namespace innate_ui
