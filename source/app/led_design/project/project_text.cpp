#include "led_design/project/project.h"

#include "led_design/format/layers_text.h"
#include "led_design/format/line_reader.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/text_file.h"
#include "led_design/format/value_text.h"
#include "led_design/layer/app_layer.h"
#include "led_design/screen/font_size.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"


void project::save_project_file(const ::file::path & path)
{

   ::string strBlock;

   strBlock.format("Width:%d\nHeight:%d", output_width(), output_height());

   write_text_file(path, PROJECT_MAGIC, strBlock, true);

}


void project::write_text_file(const ::file::path & path, const ::scoped_string & scopedstrMagic, const ::scoped_string & scopedstrBlock, bool bLabels)
{

   write_text_file_replacing(path, project_text(scopedstrMagic, scopedstrBlock, bLabels));

}


::string project::project_text(const ::scoped_string & scopedstrMagic, const ::scoped_string & scopedstrBlock, bool bLabels)
{

   ::string strMagic(scopedstrMagic);

   ::string str;

   str.format("%s v2 %lld %lld\n", strMagic.c_str(), (long long) m_layera.get_count(), (long long) scopedstrBlock.length());

   if (scopedstrBlock.length() > 0)
   {

      str += scopedstrBlock;

      str += '\n';

   }

   // The reader refuses more layers or longer blocks: such a file would not open again.
   if (m_layera.get_count() > MAXIMUM_LAYER_COUNT)
   {

      throw ::exception(::error_failed, "The design has more than 1024 layers and cannot be saved.");

   }

   auto append_row = [&str](int iType, const ::string & strBlock)
   {

      if (strBlock.length() > MAXIMUM_BLOCK_LENGTH)
      {

         throw ::exception(::error_failed, "A layer is too large to be saved (its text is over 16 MiB).");

      }

      str.append_format("%d %lld\n", iType, (long long) strBlock.length());

      str += strBlock;

   };

   for (auto & player : m_layera)
   {

      append_row(player->get_type(), player->as_text());

   }

   if (bLabels)
   {

      append_row(e_layer_type_labels, labels_text());

   }

   return str;

}


::string project::labels_text()
{

   ::string str;

   str.format("Raster Label:%d\nX:%d\nY:%d\nFontSize:%d\n", m_bRasterLabel ? 1 : 0, m_rectLabel.x, m_rectLabel.y, m_iLabelFontSize);

   for (auto & strLabel : m_straLabel)
   {

      str += "Label:" + single_line(strLabel) + "\n";

   }

   return str;

}


void project::read_labels_text(const ::scoped_string & scopedstr)
{

   m_straLabel.clear();

   ::line_reader reader(scopedstr);

   ::scoped_string scopedstrLine;

   while (reader.next_line(scopedstrLine))
   {

      auto value_after = [&scopedstrLine](const char * pszPrefix, ::scoped_string & scopedstrValue)
      {

         ::scoped_string scopedstrPrefix(pszPrefix);

         if (!::string::begins_ci(scopedstrLine, scopedstrPrefix))
         {

            return false;

         }

         scopedstrValue = ::scoped_string(scopedstrLine.m_begin + scopedstrPrefix.length(), scopedstrLine.length() - scopedstrPrefix.length());

         return true;

      };

      ::scoped_string scopedstrValue;

      if (value_after("Raster Label:", scopedstrValue))
      {

         m_bRasterLabel = leading_integer(scopedstrValue) != 0;

      }
      else if (value_after("X:", scopedstrValue))
      {

         m_rectLabel.x = bounded_value(&m_straReadFindings, "The raster label's x position", scopedstrValue, -MAXIMUM_POSITION, MAXIMUM_POSITION);

      }
      else if (value_after("Y:", scopedstrValue))
      {

         m_rectLabel.y = bounded_value(&m_straReadFindings, "The raster label's y position", scopedstrValue, -MAXIMUM_POSITION, MAXIMUM_POSITION);

      }
      else if (value_after("FontSize:", scopedstrValue))
      {

         m_iLabelFontSize = bounded_value(&m_straReadFindings, "The raster label's font size", scopedstrValue, 0, MAXIMUM_FONT_SIZE);

      }
      else if (value_after("Label:", scopedstrValue))
      {

         m_straLabel.add(::string(scopedstrValue));

      }

   }

}
