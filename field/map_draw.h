// Drawing and scrolling of the loaded map. Tiles and static map objects are
// drawn into an 8-bit ring buffer of 688 x 528 pixels (43 x 33 cells), a
// little larger than the 640 x 480 view, so a scroll redraws only the column
// or row that comes into view: map pixel (px, py) is held at ring position
// (px mod 688, py mod 528). Animated map objects, treasure chests (event
// objects) and script anchors are animation instances placed every frame;
// overlay sprites cut from static objects in front of a unit make them cover it.
//
// Screen position of a map pixel: (map x - camera x + 4, map y - camera y);
// the map view is frame columns 4-635.
#pragma once

#include <cstdint>

class RowSpans;

constexpr int kMapRingWidth = 688;
constexpr int kMapRingHeight = 528;
constexpr int kMapViewLeft = 4;        // frame x of the camera's column
constexpr int kMapViewRight = 636;     // first frame column the map leaves alone
constexpr int kMapAnimObjectCount = 288;
constexpr int kMapAnimObjectMax = 256;  // animated objects per map
constexpr int kMapAnimInstanceFirst = 1500;
constexpr int kMapAnimInstanceCount = 64;
constexpr int kMapEventObjectCount = 32;
constexpr int kMapEventInstanceFirst = 1564;
constexpr int kMapAnchorCount = 16;
constexpr int kMapAnchorInstanceFirst = 204;
constexpr int kMapOverlayMax = 1536;
constexpr int kMapOverlaySpriteFirst = 20480;
constexpr int kMapOverlayGraphicFirst = 12820;

struct MapAnimObject {
    int16_t used;
    int16_t onScreen;
    int16_t cellX, cellY;
    int16_t slot;    // always 90
    int16_t offset;  // shown by instance 1500 + offset
    int16_t seq;     // object id - 1
    int16_t flags;   // 3 = loop
};

struct MapEventObject {
    int16_t placed;
    int16_t onScreen;
    int16_t cellX, cellY;
    int16_t slot;    // 288
    int16_t unused;
    int16_t seq;     // 0 closed, 2 open
    int16_t flags;   // 2 = hold the last frame
};

// Clamps and sets the camera, redraws the whole ring buffer and, when asked,
// rebuilds the animated-object list (restarting instances 1500-1563).
void MapSetCamera(int32_t x, int32_t y, int rebuild);
// Adds to the pending scroll.
void MapScrollBy(int32_t dx, int32_t dy);
// Applies the pending scroll (once per frame, before MapDraw): the camera
// moves at most 16 pixels a pass and each column or row that comes due is
// drawn; the pending scroll is then 0.
void MapScroll();
// What MapDraw did to the frame.
enum MapDrawResult : int {
    MAP_DRAW_NOTHING = 0,  // nothing drawn (no map, no colours, no room)
    MAP_DRAW_WHOLE = 1,    // the whole view copied
    MAP_DRAW_SPANS = 2,    // only the spans asked for copied
};
// Copies the view into a 16-bit frame (columns 4-635, rows 0-479, clipped to
// pitch x height) through the tile colours tinted by the channel levels
// (128 = unchanged). Draws nothing when no map is loaded.
// With only (a record of the frame's size), and a frame that the last MapDraw
// filled with this same view (the same frame and size, camera and ring
// origin, nothing drawn into the ring and the colours unchanged since), only
// only's spans of the view are copied: for a caller whose frame holds that
// copy everywhere else. Otherwise the whole view is copied.
MapDrawResult MapDraw(uint16_t* frame, int32_t pitch, int32_t height, int red, int green, int blue,
                      const RowSpans* only = nullptr);
// Places the instances of on-screen animated objects, event objects and
// anchors for the current camera.
void MapObjectsUpdate();
// Removes last frame's overlay sprites and, unless removeOnly, builds this
// frame's pieces.
void MapOverlayRebuild(int removeOnly);
// Fills animated object n (0-287) with flags 3.
void MapAnimObjSet(int n, int slot, int cellX, int cellY, int seq);
// Places event object n (0-31) with flags 2, starts its instance hidden, and
// marks collision cells (cx, cy) and (cx - 1, cy) with 1 (clipped to the map).
void MapEventObjSet(int n, int slot, int cellX, int cellY, int seq);
// Changes an event object's sequence and flags (a chest being opened).
void MapEventObjFrame(int n, int seq, int flags);
// Sets anchor n (0-15) to map pixels (x, y).
void MapAnchorSet(int n, int32_t x, int32_t y);
// Script command 156: starts instance 204 + n on slot 90 with the sequence at
// (16 * cellX, 16 * cellY) and sets anchor n to that point.
void MapAnchorStart(int n, int cellX, int cellY, int seq);

// Read-only views for tests and neighbours (null out of range).
const MapAnimObject* MapGetAnimObject(int n);
const MapEventObject* MapGetEventObject(int n);
// The ring buffer (688 x 528), null when no map is loaded.
const uint8_t* MapRingBuffer();
// Overlay pieces made last frame.
int32_t MapOverlayCount();
