#include "led_design/menu/menu_definition.h"


const char * menu_definition_text()
{

   // The Live Output section stays fifth: its rows after the first are made from the monitors.
   return
      "\n"
      "#File\n"
      "New|Reset workspace to default|COMMAND+N|CONTROL+N\n"
      "Open Project...|Load existing project.|COMMAND+O|CONTROL+O\n"
      "Save Project...|Save current project.|COMMAND+S|CONTROL+S\n"
      "Export PNG...|Export current layout to png image.|ALT+S|ALT+S\n"
      "Export PSD...|Export current layout to photoshop.|CONTROL+S|CONTROL+ALT+S\n"
      "Export Resolume Arena...|Export current layout to Resolume Arena|CONTROL+ALT+R|CONTROL+ALT+R\n"
      "#Layers\n"
      "Add Screen Layer|Add Screen Layer |COMMAND++|CONTROL++\n"
      "Add Image Layer|Add Image Layer |COMMAND+I|CONTROL+I\n"
      "Set Logo Layer|Set Logo Layer |\n"
      "Clone Current Layer|Clone Current Layer |COMMAND+D|CONTROL+D\n"
      "Delete Current Layer|DELETE SELECTED LAYER WITH WARNING POPUP TO MAKE SURE TO DELTE |COMMAND+-|CONTROL+-\n"
      "#View\n"
      "Background Color|ENABLE OR DISABLE CHECKBOX  FOR BACKGROUND COLOR |SHIFT+COMMAND+B|CONTROL+SHIFT+B\n"
      "Outline|ENABLE OR DISABLE CHECKBOX  FOR OUTLINE|SHIFT+COMMAND+O|CONTROL+SHIFT+O\n"
      "Centering Circle|ENABLE OR DISABLE CHECKBOX  FOR  CIRCLE AND X HATCH|SHIFT+COMMAND+C|CONTROL+SHIFT+C\n"
      "XY Offsets Label|ENABLE OR DISABLE CHECKBOX  FOR XY OFFSET LABLE(TOP LEFT)|SHIFT+COMMAND+X|CONTROL+SHIFT+X\n"
      "Screen Size Label|ENABLE OR DISABLE CHECKBOX  FOR SCREEN SIZE LABLE|SHIFT+COMMAND+S|CONTROL+SHIFT+S\n"
      "Cabinet ID|ENABLE OR DISABLE CHECKBOX  FOR DRAW PANEL LABLE|SHIFT+COMMAND+L|CONTROL+SHIFT+L\n"
      "Power Label|ENABLE OR DISABLE CHECKBOX  FOR POWER LABEL |SHIFT+COMMAND+P|CONTROL+SHIFT+P\n"
      "Data Path|ENABLE OR DISABLE CHECKBOX  FOR DRAW DATA PATH|SHIFT+COMMAND+D|CONTROL+SHIFT+D\n"
      "Path Pattern 1|SELECT DATA PATTERN 1|ALT+1|CONTROL+1\n"
      "Path Pattern 2|SELECT DATA PATTERN 2|ALT+2|CONTROL+2\n"
      "Path Pattern 3|SELECT DATA PATTERN 3|ALT+3|CONTROL+3\n"
      "Path Pattern 4|SELECT DATA PATTERN 4|ALT+4|CONTROL+4\n"
      "Path Pattern 5|SELECT DATA PATTERN 5|ALT+5|CONTROL+5\n"
      "Path Pattern 6|SELECT DATA PATTERN 6|ALT+6|CONTROL+6\n"
      "Path Pattern 7|SELECT DATA PATTERN 7|ALT+7|CONTROL+7\n"
      "Path Pattern 8|SELECT DATA PATTERN 8|ALT+8|CONTROL+8\n"
      "#Window\n"
      "Screen Info|Open tool Palltet 1|COMMAND+4|CONTROL+SHIFT+4\n"
      "Labels Info|Show/hide labels box.|COMMAND+5|CONTROL+SHIFT+5\n"
      "Data tools|Show/hide data flow selector box|COMMAND+6|CONTROL+SHIFT+6\n"
      "Power tools|Show/hide power selector box.|COMMAND+7|CONTROL+SHIFT+7\n"
      "Color tools|Show/hide colors selector box.|COMMAND+8|CONTROL+SHIFT+8\n"
      "Raster Label tool|Show/hide raster label tool box.|COMMAND+9|CONTROL+SHIFT+9\n"
      "Reset Tools Layout|Reset the layout of the Tool Windows.|\n"
      "#Live Output\n"
      "No Live Output|Stop Live Output to any other screen.|COMMAND+P|CONTROL+P\n"
      "#About\n"
      "About|Show Info Dialog||\n"
      "Website link for update|Show website||\n"
      "Tutorials link|Show tutorials||\n"
      "Help|Show help||";

}


::string_array menu_text_lines(const ::scoped_string & scopedstr)
{

   ::string_array stra;

   const char * p = scopedstr.m_begin;

   const char * pEnd = p + scopedstr.length();

   while (p < pEnd)
   {

      const char * pLineEnd = p;

      while (pLineEnd < pEnd && *pLineEnd != '\r' && *pLineEnd != '\n')
      {

         pLineEnd++;

      }

      stra.add(::string(p, pLineEnd - p));

      if (pLineEnd < pEnd && *pLineEnd == '\r' && pLineEnd + 1 < pEnd && pLineEnd[1] == '\n')
      {

         pLineEnd++;

      }

      p = pLineEnd + 1;

   }

   return stra;

}


void split_menu_sections(const ::scoped_string & scopedstr, ::string_array & straTitle, ::string_array & straItemText)
{

   straTitle.clear();

   straItemText.clear();

   for (auto & strLine : menu_text_lines(scopedstr))
   {

      if (strLine.length() > 0 && strLine.c_str()[0] == '#')
      {

         straTitle.add(::string(strLine.c_str() + 1, strLine.length() - 1));

         straItemText.add({});

         continue;

      }

      if (straItemText.is_empty())
      {

         continue;

      }

      auto & strItems = straItemText.last();

      // An empty line before the first item adds nothing; after it, it is an empty row.
      if (!strItems.is_empty())
      {

         strItems += "\n";

      }

      strItems += strLine;

   }

}


menu_item_line split_menu_item_line(const ::scoped_string & scopedstr)
{

   ::string * pstra[] = { nullptr, nullptr, nullptr, nullptr };

   menu_item_line line;

   pstra[0] = &line.m_strCaption;

   pstra[1] = &line.m_strTooltip;

   pstra[2] = &line.m_strOtherShortcut;

   pstra[3] = &line.m_strShortcut;

   const char * p = scopedstr.m_begin;

   const char * pEnd = p + scopedstr.length();

   for (auto pstr : pstra)
   {

      const char * pField = p;

      while (p < pEnd && *p != '|')
      {

         p++;

      }

      *pstr = ::string(pField, p - pField);

      if (p >= pEnd)
      {

         break;

      }

      p++;

   }

   return line;

}
