#pragma once


#include "led_design/screen/snake_description.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <string>


namespace led_design_test
{


   // Generates the path: "(c,r)" per cabinet in wiring order, "|" between ports; the error
   // text when generation stops.
   inline std::string path_text(::snake & snake)
   {

      try
      {

         snake.m_pdescription->generate_path(snake);

      }
      catch (const ::exception & exception)
      {

         return std::string(exception.m_strMessage.c_str());

      }

      std::string str;

      long long iPort = 1;

      for (auto & box : snake.m_boxa)
      {

         if (box.m_iNumber != iPort)
         {

            str += "|";

            iPort = box.m_iNumber;

         }

         str += "(" + std::to_string(box.m_iColumn) + "," + std::to_string(box.m_iRow) + ")";

      }

      return str;

   }


} // namespace led_design_test
