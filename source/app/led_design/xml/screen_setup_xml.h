#pragma once


namespace file { class path; }
namespace pugi { class xml_node; }
class app_layer;
class project;


// The screen-setup XML sits beside the chosen file: only the file name's last extension is
// replaced (a.b.c gives a.b.xml), so the file written is the one the overwrite prompt named
// but for its extension.
::file::path screen_setup_xml_path(const ::file::path & pathChosen);

// The media server's screen setup of the project: one virtual screen of the raster's size
// and one slice per layer. Written whole or not at all; throws exception when it cannot be.
void write_screen_setup_xml(::project * pproject, const ::file::path & path, long long iScreenId);

// One layer's slice, mapping its rectangle of the raster, turned as the frame turns it, onto
// the same output rectangle; its input rectangle is kept within the composition.
void write_slice_xml(::app_layer * player, ::pugi::xml_node & nodeLayers, long long iSliceId, int iCompositionWidth, int iCompositionHeight);
