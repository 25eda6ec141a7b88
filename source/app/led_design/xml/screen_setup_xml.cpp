#include "led_design/xml/screen_setup_xml.h"

#include "led_design/format/text_file.h"
#include "led_design/layer/app_layer.h"
#include "led_design/project/project.h"
#include "veru/file/path.h"
#include "veru/string/number_text.h"

#include <pugixml.hpp>

#include <charconv>
#include <ostream>


namespace
{


   // The shortest text that reads back as the same double: 341.3333333333333, not 341.
   ::string exact_number(double d)
   {

      char sz[32];

      auto result = std::to_chars(sz, sz + sizeof(sz), d);

      return ::string(sz, (long long) (result.ptr - sz));

   }


   // X + k/3 of the extent w, rounded once: (3X + kw) / 3.
   double third_point(int iOrigin, int iExtent, int iThirds)
   {

      return (3.0 * iOrigin + (double) iThirds * iExtent) / 3.0;

   }


   void add_point(::pugi::xml_node node, double x, double y)
   {

      auto v = node.append_child("v");

      v.append_attribute("x").set_value(exact_number(x).c_str());

      v.append_attribute("y").set_value(exact_number(y).c_str());

   }


   void add_rectangle(::pugi::xml_node node, int x, int y, int w, int h)
   {

      node.append_attribute("orientation").set_value(0);

      add_point(node, x, y);

      add_point(node, third_point(x, w, 3), y);

      add_point(node, third_point(x, w, 3), third_point(y, h, 3));

      add_point(node, x, third_point(y, h, 3));

   }


   void add_named(::pugi::xml_node node, const char * pszElement, const char * pszName)
   {

      node.append_child(pszElement).append_attribute("name").set_value(pszName);

   }


   void add_output_device(::pugi::xml_node nodeScreen, const ::string & strW, const ::string & strH)
   {

      auto nodeVirtual = nodeScreen.append_child("OutputDevice").append_child("OutputDeviceVirtual");

      nodeVirtual.append_attribute("name").set_value("Screen 1");

      nodeVirtual.append_attribute("deviceId").set_value("VirtualScreen 1");

      nodeVirtual.append_attribute("idHash").set_value("10094742552620344504");

      nodeVirtual.append_attribute("width").set_value(strW.c_str());

      nodeVirtual.append_attribute("height").set_value(strH.c_str());

      auto nodeParams = nodeVirtual.append_child("Params");

      nodeParams.append_attribute("name").set_value("Params");

      const char * pszaName[] = { "Width", "Height" };

      const ::string * pstra[] = { &strW, &strH };

      for (int i = 0; i < 2; i++)
      {

         auto nodeRange = nodeParams.append_child("ParamRange");

         nodeRange.append_attribute("name").set_value(pszaName[i]);

         nodeRange.append_attribute("default").set_value(pstra[i]->c_str());

         nodeRange.append_attribute("value").set_value(pstra[i]->c_str());

      }

      auto nodeValueRange = nodeParams.append_child("ValueRange");

      nodeValueRange.append_attribute("name").set_value("defaultRange");

      nodeValueRange.append_attribute("min").set_value("1");

      nodeValueRange.append_attribute("max").set_value("16384");

   }


} // namespace


::file::path screen_setup_xml_path(const ::file::path & pathChosen)
{

   ::string str(pathChosen);

   auto iDot = str.length();

   while (iDot > 0 && str.m_begin[iDot - 1] != '.' && str.m_begin[iDot - 1] != '/' && str.m_begin[iDot - 1] != '\\')
   {

      iDot--;

   }

   if (iDot == 0 || str.m_begin[iDot - 1] != '.')
   {

      return ::file::path(str + ".xml");

   }

   return ::file::path(::string(str.m_begin, iDot) + "xml");

}


void write_slice_xml(::app_layer * player, ::pugi::xml_node & nodeLayers, long long iSliceId)
{

   int x = player->m_iOffsetX;

   int y = player->m_iOffsetY;

   int w = player->get_pixel_width();

   int h = player->get_pixel_height();

   auto nodeSlice = nodeLayers.append_child("Slice");

   nodeSlice.append_attribute("uniqueId").set_value(iSliceId);

   auto nodeCommon = nodeSlice.append_child("Params");

   nodeCommon.append_attribute("name").set_value("Common");

   auto nodeName = nodeCommon.append_child("Param");

   nodeName.append_attribute("name").set_value("Name");

   nodeName.append_attribute("default").set_value("Layer");

   // Through the attribute setter, which escapes: a name cannot add markup.
   nodeName.append_attribute("value").set_value(player->get_display_name().c_str());

   add_rectangle(nodeSlice.append_child("InputRect"), x, y, w, h);

   add_rectangle(nodeSlice.append_child("OutputRect"), x, y, w, h);

   auto nodeWarper = nodeSlice.append_child("Warper");

   auto nodeParams = nodeWarper.append_child("Params");

   nodeParams.append_attribute("name").set_value("Warper");

   auto nodeChoice = nodeParams.append_child("ParamChoice");

   nodeChoice.append_attribute("name").set_value("Point Mode");

   nodeChoice.append_attribute("default").set_value("PM_LINEAR");

   nodeChoice.append_attribute("value").set_value("PM_LINEAR");

   nodeChoice.append_attribute("storeChoices").set_value(0);

   auto nodeFlip = nodeParams.append_child("Param");

   nodeFlip.append_attribute("name").set_value("Flip");

   nodeFlip.append_attribute("default").set_value(0);

   nodeFlip.append_attribute("value").set_value(0);

   auto nodeBezier = nodeWarper.append_child("BezierWarper");

   nodeBezier.append_attribute("controlWidth").set_value(4);

   nodeBezier.append_attribute("controlHeight").set_value(4);

   auto nodeVertices = nodeBezier.append_child("vertices");

   for (int r = 0; r < 4; r++)
   {

      for (int c = 0; c < 4; c++)
      {

         add_point(nodeVertices, third_point(x, w, c), third_point(y, h, r));

      }

   }

}


void write_screen_setup_xml(::project * pproject, const ::file::path & path, long long iScreenId)
{

   auto strW = number_text(pproject->output_width());

   auto strH = number_text(pproject->output_height());

   ::pugi::xml_document document;

   auto nodeState = document.append_child("XmlState");

   nodeState.append_attribute("name").set_value("Test");

   auto nodeVersion = nodeState.append_child("versionInfo");

   nodeVersion.append_attribute("name").set_value("Resolume Arena");

   nodeVersion.append_attribute("majorVersion").set_value(6);

   nodeVersion.append_attribute("minorVersion").set_value(1);

   nodeVersion.append_attribute("microVersion").set_value(0);

   nodeVersion.append_attribute("revision").set_value("61231");

   auto nodeSetup = nodeState.append_child("ScreenSetup");

   nodeSetup.append_attribute("name").set_value("ScreenSetup");

   add_named(nodeSetup, "Params", "ScreenSetupParams");

   // The media server sizes its composition by this element.
   auto nodeTexture = nodeSetup.append_child("CurrentCompositionTextureSize");

   nodeTexture.append_attribute("width").set_value(strW.c_str());

   nodeTexture.append_attribute("height").set_value(strH.c_str());

   auto nodeScreen = nodeSetup.append_child("screens").append_child("Screen");

   nodeScreen.append_attribute("name").set_value("Screen 1");

   nodeScreen.append_attribute("uniqueId").set_value(iScreenId);

   auto nodeLayers = nodeScreen.append_child("layers");

   long long iSlice = 0;

   for (auto & player : pproject->m_layera)
   {

      write_slice_xml(player, nodeLayers, iScreenId + ++iSlice);

   }

   add_output_device(nodeScreen, strW, strH);

   write_file_replacing(path, [&document](std::ostream & stream)
   {

      document.save(stream, "\t", ::pugi::format_indent, ::pugi::encoding_auto);

   });

}
