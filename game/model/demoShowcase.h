// The node-animation showcase on the transitional demo screen: data/anim/demo/showcase.anm2
// played in a loop, its copies and random values drawn anew on every lap, until the node
// widgets and the menus play node animations.
#pragma once

void demoShowcaseLoad();          // reads and instantiates the animation (GameInit)
void demoShowcaseDraw(int time);  // sound keys, then the tree; time: the game clock in ms
void demoShowcaseUnload();        // deletes it, its sounds stopped (GameDone)
