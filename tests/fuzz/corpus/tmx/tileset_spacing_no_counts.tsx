<?xml version="1.0" encoding="UTF-8"?>
<tileset name="t" tilewidth="8" tileheight="8" spacing="1" margin="1">
 <image source="sub/../t.png" width="19" height="19"/>
</tileset>
