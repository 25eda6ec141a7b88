#include "led_design/xml/screen_setup_xml.h"

#include "led_design/document/layer_placement.h"
#include "led_design/format/text_file.h"
#include "led_design/layer/app_layer.h"
#include "led_design/project/project.h"
#include "veru/file/path.h"
#include "veru/string/number_text.h"

#include <pugixml.hpp>

#include <algorithm>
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


   // Vertex (r, c) of the 4 x 4 grid over a quadrilateral, as the media server lays it:
   // corner 0 + c/3 of the edge to corner 1 + r/3 of the edge to corner 3, rounded once.
   double grid_point(const double * pd, int r, int c)
   {

      return (3.0 * pd[0] + (double) c * (pd[1] - pd[0]) + (double) r * (pd[3] - pd[0])) / 3.0;

   }


   // A slice takes from the composition what it shows, at the same size: an unturned
   // rectangle is cut to the composition on both sides. A turned one would need a polygon
   // to be cut, which a slice cannot hold: it stays whole on both sides. So does one wholly
   // outside the composition: a cut would leave it no area, and its mesh and homography
   // nothing to map; whole, it shows nothing as the layer does.
   void cut_to_composition(::app_layer * player, double * px, double * py, int iCompositionWidth, int iCompositionHeight)
   {

      if (player->m_fRotation != 0.f)
      {

         return;

      }

      double daX[4];

      double daY[4];

      for (int i = 0; i < 4; i++)
      {

         daX[i] = std::clamp(px[i], 0.0, (double) iCompositionWidth);

         daY[i] = std::clamp(py[i], 0.0, (double) iCompositionHeight);

      }

      if (daX[1] <= daX[0] || daY[3] <= daY[0])
      {

         return;

      }

      std::copy(daX, daX + 4, px);

      std::copy(daY, daY + 4, py);

   }


   // Shown nowhere else, a hidden layer's slice is there but off; so is that of a layer
   // without area (a picture layer without a picture), which maps nothing.
   bool is_slice_enabled(::app_layer * player)
   {

      return !player->m_bHidden && player->get_pixel_width() > 0 && player->get_pixel_height() > 0;

   }


   void add_point(::pugi::xml_node node, double x, double y)
   {

      auto v = node.append_child("v");

      v.append_attribute("x").set_value(exact_number(x).c_str());

      v.append_attribute("y").set_value(exact_number(y).c_str());

   }


   // The four corners in order.
   void add_corners(::pugi::xml_node node, const double * px, const double * py)
   {

      for (int i = 0; i < 4; i++)
      {

         add_point(node, px[i], py[i]);

      }

   }


   // Its angle in radians and its four corners, turned about its top-left corner as the
   // frame turns the layer.
   void add_rectangle(::pugi::xml_node node, float fAngle, const double * px, const double * py)
   {

      node.append_attribute("orientation").set_value(exact_number((double) fAngle).c_str());

      add_corners(node, px, py);

   }


   // A parameter as the media server types it: T names the value's type.
   ::pugi::xml_node add_param(::pugi::xml_node node, const char * pszName, const char * pszType, const char * pszDefault, const char * pszValue)
   {

      auto nodeParam = node.append_child("Param");

      nodeParam.append_attribute("name").set_value(pszName);

      nodeParam.append_attribute("T").set_value(pszType);

      nodeParam.append_attribute("default").set_value(pszDefault);

      // Through the attribute setter, which escapes: a name cannot add markup.
      nodeParam.append_attribute("value").set_value(pszValue);

      return nodeParam;

   }


   ::pugi::xml_node add_named(::pugi::xml_node node, const char * pszElement, const char * pszName)
   {

      auto nodeNamed = node.append_child(pszElement);

      nodeNamed.append_attribute("name").set_value(pszName);

      return nodeNamed;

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

      // Each range holds how its value is set and bounded; no range stands beside them.
      for (int i = 0; i < 2; i++)
      {

         auto nodeRange = nodeParams.append_child("ParamRange");

         nodeRange.append_attribute("name").set_value(pszaName[i]);

         nodeRange.append_attribute("T").set_value("DOUBLE");

         nodeRange.append_attribute("default").set_value(pstra[i]->c_str());

         nodeRange.append_attribute("value").set_value(pstra[i]->c_str());

         add_named(nodeRange, "PhaseSourceStatic", "PhaseSourceStatic").append_attribute("phase").set_value("0");

         add_named(nodeRange, "BehaviourDouble", "BehaviourDouble");

         auto nodeValueRange = nodeRange.append_child("ValueRange");

         nodeValueRange.append_attribute("name").set_value("defaultRange");

         nodeValueRange.append_attribute("min").set_value("1");

         nodeValueRange.append_attribute("max").set_value("16384");

      }

   }


   void add_screen_params(::pugi::xml_node nodeScreen)
   {

      auto nodeParams = nodeScreen.append_child("Params");

      nodeParams.append_attribute("name").set_value("Params");

      add_param(nodeParams, "Name", "STRING", "", "Screen 1");

      add_param(nodeParams, "Enabled", "BOOL", "1", "1");

      add_param(nodeParams, "Hidden", "BOOL", "0", "0");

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


void write_slice_xml(::app_layer * player, ::pugi::xml_node & nodeLayers, long long iSliceId, int iCompositionWidth, int iCompositionHeight)
{

   double daX[4];

   double daY[4];

   placed_layer_corners(player, daX, daY);

   cut_to_composition(player, daX, daY, iCompositionWidth, iCompositionHeight);

   auto nodeSlice = nodeLayers.append_child("Slice");

   nodeSlice.append_attribute("uniqueId").set_value(iSliceId);

   auto nodeCommon = nodeSlice.append_child("Params");

   nodeCommon.append_attribute("name").set_value("Common");

   add_param(nodeCommon, "Name", "STRING", "Layer", player->get_display_name().c_str());

   add_param(nodeCommon, "Enabled", "BOOL", "1", is_slice_enabled(player) ? "1" : "0");

   add_rectangle(nodeSlice.append_child("InputRect"), player->m_fRotation, daX, daY);

   add_rectangle(nodeSlice.append_child("OutputRect"), player->m_fRotation, daX, daY);

   auto nodeWarper = nodeSlice.append_child("Warper");

   auto nodeParams = nodeWarper.append_child("Params");

   nodeParams.append_attribute("name").set_value("Warper");

   auto nodeChoice = nodeParams.append_child("ParamChoice");

   nodeChoice.append_attribute("name").set_value("Point Mode");

   nodeChoice.append_attribute("default").set_value("PM_LINEAR");

   nodeChoice.append_attribute("value").set_value("PM_LINEAR");

   nodeChoice.append_attribute("storeChoices").set_value(0);

   add_param(nodeParams, "Flip", "UINT8", "0", "0");

   auto nodeBezier = nodeWarper.append_child("BezierWarper");

   nodeBezier.append_attribute("controlWidth").set_value(4);

   nodeBezier.append_attribute("controlHeight").set_value(4);

   auto nodeVertices = nodeBezier.append_child("vertices");

   for (int r = 0; r < 4; r++)
   {

      for (int c = 0; c < 4; c++)
      {

         add_point(nodeVertices, grid_point(daX, r, c), grid_point(daY, r, c));

      }

   }

   // An untouched slice maps its output corners onto themselves.
   auto nodeHomography = nodeWarper.append_child("Homography");

   add_corners(nodeHomography.append_child("src"), daX, daY);

   add_corners(nodeHomography.append_child("dst"), daX, daY);

}


void write_screen_setup_xml(::project * pproject, const ::file::path & path, long long iScreenId)
{

   auto strW = number_text(pproject->output_width());

   auto strH = number_text(pproject->output_height());

   ::pugi::xml_document document;

   // The declaration as the media server's own files have it.
   auto nodeDeclaration = document.append_child(::pugi::node_declaration);

   nodeDeclaration.append_attribute("version").set_value("1.0");

   nodeDeclaration.append_attribute("encoding").set_value("utf-8");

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

   add_screen_params(nodeScreen);

   auto nodeLayers = nodeScreen.append_child("layers");

   long long iSlice = 0;

   for (auto & player : pproject->m_layera)
   {

      write_slice_xml(player, nodeLayers, iScreenId + ++iSlice, pproject->output_width(), pproject->output_height());

   }

   add_output_device(nodeScreen, strW, strH);

   write_file_replacing(path, [&document](std::ostream & stream)
   {

      document.save(stream, "\t", ::pugi::format_indent, ::pugi::encoding_auto);

   });

}
